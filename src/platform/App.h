#pragma once
#include <string>

namespace platform {

// The application as the platform sees it.
class App {
  public:
    enum class Kind { Desktop, Android, IPhone };
    static Kind kind();
    // Ends the application: the host runs the client's quit step once, then stops.
    static void quit();
    // Opens an http:// or https:// address in the browser (never through a shell). False for
    // any other address or when the platform cannot open it.
    static bool openUrl(const std::string& url);
    static bool isWebAddress(const std::string& url);
};

}  // namespace platform
