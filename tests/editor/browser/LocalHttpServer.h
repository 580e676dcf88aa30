#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// A one-file HTTP server on 127.0.0.1 for the download tests, on a port the system picks. It
// answers every GET in one of a few ways and stops, closing its connections, when it goes.
class LocalHttpServer : private juce::Thread
{
public:
    enum class Behaviour
    {
        serve,    // 200 with the body and its length
        truncate, // 200 stating the body's length, then half of it and the connection closed
        notFound, // 404
        stall,    // reads the request and never answers
        trickle,  // 200 stating the length, then 1 KiB every 50 ms
        unstated, // 200 without a length, the body, then the connection closed
    };

    LocalHttpServer (juce::MemoryBlock body, Behaviour behaviour);
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>/fact.zip"; empty when the server could not listen.
    juce::String getAddress() const;
    int getRequestCount() const noexcept { return requests.load(); }

private:
    void run() override;
    void answer (juce::StreamingSocket& connection);
    bool sendAll (juce::StreamingSocket& connection, const void* data, int size);
    bool waitWhileRunning (int milliseconds);

    const juce::MemoryBlock body;
    const Behaviour behaviour;
    juce::StreamingSocket listener;
    std::atomic<int> requests{0};
};
