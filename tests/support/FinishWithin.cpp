/*
 * Runs the job on a detached thread and waits on a future, so a hang cannot block a join.
 */
#include "tests/support/FinishWithin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

void finishWithinOrEndTheRun (std::chrono::seconds limit, std::function<void()> job, const std::string& what)
{
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    // The thread shares ownership of the promise, which must outlive this function's return.
    std::thread (
        [done, job = std::move (job)]
        {
            job();
            done->set_value();
        })
        .detach();

    if (finished.wait_for (limit) != std::future_status::ready)
    {
        ADD_FAILURE() << what << " did not finish within " << limit.count() << " s";
        // _Exit need not flush stdio, so the failure message is written out first.
        std::fflush (stdout);
        std::_Exit (EXIT_FAILURE);
    }
}
