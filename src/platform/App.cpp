/*
 * Tells which platform the program was built for, passes quit requests to the host and hands
 * checked web addresses to SDL.
 */
#include "platform/App.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/Host.h"
#include "platform/Log.h"

namespace platform {

// Fixed by the preprocessor at build time; an Apple build that is not for iPhone counts as
// Desktop.
App::Kind App::kind() {
#if defined(__ANDROID__)
    return Kind::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return Kind::IPhone;
#else
    return Kind::Desktop;
#endif
}

void App::quit() {
    Host::requestQuit();
}

bool App::isWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    size_t schemeLength = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    // Control characters and spaces never belong in an address handed to the desktop.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool App::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warning("refused to open a non-web address");
        return false;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace platform
