/*
 * Answers HTTP requests from one background thread, one connection at a time. run() accepts a
 * connection, answer() reads the request and replies in the way chosen at construction, and
 * sendAll() and waitWhileRunning() do the slow parts. The waits are cut short or sliced so that
 * the thread soon notices a request to exit. Body and behaviour are const and the request count is
 * atomic, so the test thread needs no lock.
 */
#include "tests/editor/browser/LocalHttpServer.h"

namespace
{
constexpr int pollMs = 20;
constexpr int requestTimeoutMs = 2000;
} // namespace

LocalHttpServer::LocalHttpServer (juce::MemoryBlock bodyToServe, Behaviour behaviourToUse)
    : juce::Thread ("Local HTTP server")
    , body (std::move (bodyToServe))
    , behaviour (behaviourToUse)
{
    // Port 0 lets the system pick a free one. The thread starts last, once the members it reads
    // exist; if listening fails it does not start, and getAddress() stays empty.
    if (listener.createListener (0, "127.0.0.1"))
        startThread();
}

LocalHttpServer::~LocalHttpServer()
{
    // The thread uses the listener and the other members, so it has to end before they go. The -1
    // waits for it without a time limit.
    signalThreadShouldExit();
    waitForThreadToExit (-1);
    listener.close();
}

juce::String LocalHttpServer::getAddress() const
{
    if (!listener.isConnected())
        return {};
    return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/fact.zip";
}

void LocalHttpServer::run()
{
    while (!threadShouldExit())
    {
        // Accepting blocks until a client comes, so the loop enters it only when one is waiting;
        // otherwise the exit flag would go unseen.
        if (listener.waitUntilReady (true, pollMs) != 1)
            continue;

        std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());
        if (connection != nullptr)
            answer (*connection);
    }
}

// Rounds up to whole polls: 50 ms becomes three sleeps of 20 ms. Returns false as soon as the
// thread should exit.
bool LocalHttpServer::waitWhileRunning (int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += pollMs)
    {
        if (threadShouldExit())
            return false;
        juce::Thread::sleep (pollMs);
    }
    return !threadShouldExit();
}

bool LocalHttpServer::sendAll (juce::StreamingSocket& connection, const void* data, int size)
{
    for (int sent = 0; sent < size;)
    {
        if (threadShouldExit() || connection.waitUntilReady (false, requestTimeoutMs) != 1)
            return false;
        // A write may take fewer bytes than offered, so the loop carries on from what was sent.
        const int n = connection.write (static_cast<const char*> (data) + sent, size - sent);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

void LocalHttpServer::answer (juce::StreamingSocket& connection)
{
    juce::String request;
    char buffer[1024];
    // The blank line ends the request's header, and a GET has nothing after it.
    for (int waited = 0; !request.contains ("\r\n\r\n") && waited < requestTimeoutMs; waited += pollMs)
    {
        if (threadShouldExit())
            return;
        if (connection.waitUntilReady (true, pollMs) == 1)
        {
            const int n = connection.read (buffer, (int) sizeof (buffer), false);
            if (n <= 0)
                return;
            request += juce::String::fromUTF8 (buffer, n);
        }
    }
    // Counted before the reply goes out, so a client that has its answer finds its request in the
    // count.
    ++requests;

    const auto size = (int) body.getSize();
    const auto header = [] (const juce::String& status, const juce::String& fields)
    { return "HTTP/1.1 " + status + "\r\n" + fields + "Connection: close\r\n\r\n"; };
    const auto lengthField = "Content-Length: " + juce::String (size) + "\r\n";

    juce::String head;
    switch (behaviour)
    {
        case Behaviour::notFound:
            head = header ("404 Not Found", "Content-Length: 9\r\n") + "not found";
            break;
        case Behaviour::stall:
            waitWhileRunning (60000);
            return;
        case Behaviour::unstated:
            head = header ("200 OK", {});
            break;
        case Behaviour::serve:
        case Behaviour::truncate:
        case Behaviour::trickle:
            head = header ("200 OK", lengthField);
            break;
    }

    // The 404 text is already part of head, so there is no body to send.
    if (!sendAll (connection, head.toRawUTF8(), (int) head.getNumBytesAsUTF8()) || behaviour == Behaviour::notFound)
        return;

    if (behaviour == Behaviour::trickle)
    {
        for (int sent = 0; sent < size && waitWhileRunning (50); sent += 1024)
            if (!sendAll (connection, static_cast<const char*> (body.getData()) + sent, juce::jmin (1024, size - sent)))
                return;
        return;
    }

    // The header stated the full size in both cases: for a body of 1000 bytes, truncate promises
    // 1000 and closes after 500.
    sendAll (connection, body.getData(), behaviour == Behaviour::truncate ? size / 2 : size);
}
