#pragma once

#include <chrono>
#include <functional>
#include <string>

// Runs job on a thread of its own and waits at most limit for it. A job still running then
// counts as hung: the failure is reported and the test process ends at once, since the job may
// still use what the caller owns. A hang thus fails the run rather than stalling it.
void finishWithinOrEndTheRun (std::chrono::seconds limit, std::function<void()> job, const std::string& what);
