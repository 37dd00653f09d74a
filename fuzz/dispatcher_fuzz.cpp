// Feeds arbitrary messages to the dispatcher on the main thread of a started headless client: the first
// byte is the command, the rest the payload. Nothing may crash, hang or leave the dispatcher unable to
// take the next message.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "dispatch/MessageDispatcher.h"
#include "fuzz_support.h"
#include "login/ServerSelectScreen.h"
#include "net/ISession.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "platform/Paths.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "world/TileMap.h"

namespace {
// The client's state grows with what the inputs make (characters, effects, pictures): a fresh client
// this often keeps a long run within its memory limit, and each input's cost independent of the run.
constexpr int kInputsPerClient = 4096;

// Keeps nothing: the requests a handler sends only have to be built.
class DroppingSession : public ISession {
  public:
    void sendMessage(std::shared_ptr<NetMessage> message) override { (void)message->getData(); }
};

std::filesystem::path makeTempFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Never destroyed: ending a host resets the client's singletons, which the end of the process may have
// ended before it.
std::optional<testsupport::HeadlessHost>& host = *new std::optional<testsupport::HeadlessHost>;
DroppingSession dropping;
std::filesystem::path dataFolder, resourceFolder;
int inputsLeft = 0;

void removeFolders() {
    std::error_code ec;
    std::filesystem::remove_all(dataFolder, ec);
    std::filesystem::remove_all(resourceFolder, ec);
}

// A fresh client as its own start leaves it (through the test kit's reset), plus the play state the
// handlers look at.
void startClient() {
    host.reset();
    host.emplace(400, 240);
    fuzzsupport::keepOffTheNetwork();  // the reset forgot the web hook
    ServerSelectScreen::builtInList = "";
    host->warmUp();
    RequestSender::getInstance().session = &dropping;
    GameScreen::getInstance();
    auto me = Char::getOwnCharacter();
    me->cx = 48;
    me->cy = 48;
    TileMap::width = 4;
    TileMap::height = 4;
    TileMap::typeFlags.assign(16, 0);
    inputsLeft = kInputsPerClient;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dataFolder = makeTempFolder("dispatch-fuzz-data");
    resourceFolder = makeTempFolder("dispatch-fuzz-res");
    std::atexit(removeFolders);
    platform::Paths::setDataDir(dataFolder);
    platform::Paths::setResourceDir(resourceFolder);
    platform::Thread::setCurrentName(Main::mainThreadName);
    fuzzsupport::keepOffTheNetwork();
    startClient();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (--inputsLeft < 0) startClient();
    std::vector<int8_t> payload(data + 1, data + size);
    auto message = std::make_shared<NetMessage>(static_cast<int8_t>(data[0]), std::move(payload));
    MessageDispatcher::getInstance()->onMessage(message);
    // A teleport of my character holds the queues; the play screen would end it later.
    MessageDispatcher::isQueueOnHold = false;
    return 0;
}
