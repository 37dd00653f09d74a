#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "dispatch/MessagePtr.h"

class LoginScreen;

// Messages that steer the account and the connection: time marks, data kept for the server, a guest
// account, a re-login, a move to another server and the identity form.
class SessionMessages {
  public:
    // Time marks: answered at once with the same command.
    static void onCommandMinus121(const MessagePtr& message);
    static void onCommandMinus120(const MessagePtr& message);
    // The image source versions: stored, and missing or changed pictures asked for.
    static void onCommandMinus111(const MessagePtr& message);
    // Data the server keeps on the device: kind 0 stores it, kind 1 sends it back.
    static void onCommandMinus110(const MessagePtr& message);
    // Log in again with the stored account (only when the byte is 1).
    static void onCommandMinus102(const MessagePtr& message);
    // Log in with the guest account the server has made.
    static void onCommandMinus101(const MessagePtr& message);
    // Open the identity form.
    static void onCommand42(const MessagePtr& message);
    // Move to another server of the list.
    static void onCommand48(const MessagePtr& message);
    // Read and not used.
    static void onCommand114(const MessagePtr& message);
    static void onCommand121(const MessagePtr& message);
    // Log in again after a wait of some seconds.
    static void onCommand122(const MessagePtr& message);

    // The record that keeps the server's data of that id. Its own prefix keeps it apart from the news
    // read marks, which are named by the bare id.
    static std::string serverDataKey(int32_t id);

  private:
    // The canvas's login screen, made first when the canvas has none.
    static std::shared_ptr<LoginScreen> loginScreen();
};
