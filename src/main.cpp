/*
 * Answers a command-line request and exits with its status, or else opens the window and runs the
 * host's loop until it ends.
 */
#include "app/Main.h"

#include <iostream>

#include "app/CommandLine.h"
#include "platform/Host.h"

int main(int argc, char** argv) {
    if (const auto status = CommandLine::handle({argv + 1, argv + argc}, std::cout, std::cerr))
        return *status;
    Main::logResourceFolder();
    if (!platform::Host::openWindow("rpgclient", 1024, 600)) return 1;
    Main behaviour;
    platform::Host::setListener(&behaviour);
    platform::Host::run();
    // The listener is a local of this function, so the host drops its pointer before the object is
    // destroyed.
    platform::Host::setListener(nullptr);
    platform::Host::close();
    return 0;
}
