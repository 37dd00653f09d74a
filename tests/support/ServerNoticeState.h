#pragma once

namespace testsupport {

// Forgets what the server's talk, dialogs, screens and notices leave in the statics.
void resetServerNoticeState();

}  // namespace testsupport
