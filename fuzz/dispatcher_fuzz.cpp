// Feeds arbitrary messages to the dispatcher on the main thread of a started headless client: the first
// byte is the command, the rest the payload. Nothing may crash, hang or leave the dispatcher unable to
// take the next message.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "dispatch/MessageDispatcher.h"
#include "login/ServerSelectScreen.h"
#include "net/ISession.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "platform/Host.h"
#include "platform/Paths.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
// Keeps nothing: the requests a handler sends only have to be built.
class DroppingSession : public ISession {
  public:
    void sendMessage(std::shared_ptr<NetMessage> message) override { (void)message->getData(); }
};

// A local port nobody listens on, so a handler's connect fails at once instead of reaching a server.
int32_t closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

std::filesystem::path makeTempFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

Main client;
DroppingSession dropping;
std::filesystem::path dataFolder, resourceFolder;

void removeFolders() {
    std::error_code ec;
    std::filesystem::remove_all(dataFolder, ec);
    std::filesystem::remove_all(resourceFolder, ec);
}

// The client as its own start leaves it, plus the play state the handlers look at.
void startClient() {
    dataFolder = makeTempFolder("dispatch-fuzz-data");
    resourceFolder = makeTempFolder("dispatch-fuzz-res");
    std::atexit(removeFolders);
    platform::Paths::setDataDir(dataFolder);
    platform::Paths::setResourceDir(resourceFolder);
    platform::Thread::setCurrentName(Main::mainThreadName);
    if (!platform::Host::openHeadless(400, 240)) std::abort();
    ServerSelectScreen::builtInList = "";
    platform::Host::setListener(&client);
    platform::Host::stepStart();
    for (int i = 0; i < Main::warmUpTicks; ++i) platform::Host::stepTick();
    GameApp::host = "127.0.0.1";
    GameApp::port = closedPort();
    RequestSender::getInstance().session = &dropping;
    GameScreen::getInstance();
    auto me = Char::getOwnCharacter();
    me->cx = 48;
    me->cy = 48;
    TileMap::width = 4;
    TileMap::height = 4;
    TileMap::typeFlags.assign(16, 0);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startClient();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<int8_t> payload(data + 1, data + size);
    auto message = std::make_shared<NetMessage>(static_cast<int8_t>(data[0]), std::move(payload));
    MessageDispatcher::getInstance()->onMessage(message);
    // A teleport of my character holds the queues; the play screen would end it later.
    MessageDispatcher::isQueueOnHold = false;
    return 0;
}
