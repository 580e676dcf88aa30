#pragma once

// Delivers every message already posted to the message thread (the test's main thread), as the
// host's event loop would.
void dispatchPendingMessages();
