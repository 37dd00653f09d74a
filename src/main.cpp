#include "app/Main.h"

#include "platform/Host.h"

int main() {
    if (!platform::Host::openWindow("rpgclient", 1024, 600)) return 1;
    Main behaviour;
    platform::Host::setListener(&behaviour);
    platform::Host::run();
    platform::Host::setListener(nullptr);
    platform::Host::close();
    return 0;
}
