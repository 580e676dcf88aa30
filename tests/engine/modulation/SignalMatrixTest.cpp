/*
 * Checks how a signal matrix turns source values and weighted connections into the values its
 * destinations receive, and how its connection list is edited, locked, written to XML and read
 * back. Most tests share a fixture with settable sources and recording destinations: they set
 * source values, edit connections, call processMatrix and look at what was pushed. Editing a
 * connection sends nothing by itself; values arrive during processMatrix. A value that has not
 * changed is not sent again, so the number of recorded pushes matters as well as the last one. The
 * locking tests use a matrix subclass that exposes the lock and counts change callbacks.
 */
#include <gtest/gtest.h>

#include "engine/modulation/SignalMatrix.h"

#include <future>
#include <limits>
#include <thread>
#include <vector>

namespace
{
// The matrix reads the value when it processes, so a test can assign it at any time without
// notifying anything.
struct ValueSource : kv::SignalMatrix::Source
{
    float getValue() override { return value; }
    float value = 0.0f;
};

// Keeps every value pushed into it, unfiltered, so that a test sees what the matrix sends.
struct RecordingDestination : kv::SignalMatrix::Destination
{
    // The flag lives in the base class. It decides both how connections combine and the neutral
    // value: 1 for a multiplicative destination, 0 for an additive one.
    explicit RecordingDestination (bool isMultiplicative) { multiplicative = isMultiplicative; }
    void setValue (float v) override { received.push_back (v); }
    // NaN means that nothing has arrived yet. It equals no number, so EXPECT_EQ on a destination
    // that was never written fails instead of passing by chance on 0.
    float last() const { return received.empty() ? std::numeric_limits<float>::quiet_NaN() : received.back(); }
    std::vector<float> received;
};

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Three sources; destinations 0 and 1 additive, 2 multiplicative.
class SignalMatrixTest : public ::testing::Test
{
protected:
    SignalMatrixTest()
    {
        // The order of registration gives the indices that connections use, so sources[1] is
        // source 1 and destinations[2] is destination 2.
        for (auto& s : sources)
            matrix.addSource (&s);
        for (auto& d : destinations)
            matrix.addDestination (&d);
    }

    void setSources (float s0, float s1, float s2)
    {
        sources[0].value = s0;
        sources[1].value = s1;
        sources[2].value = s2;
    }

    // The last value pushed, which may date from an earlier tick if the result has not changed
    // since.
    float valueOf (int destination) const { return destinations[(size_t) destination].last(); }

    // Copies the connections in list order, so that one comparison covers their order, endpoints
    // and gains.
    std::vector<std::tuple<int, int, float>> connectionList() const
    {
        std::vector<std::tuple<int, int, float>> list;
        for (int i = 0; i < matrix.getNumConnections(); ++i)
        {
            const auto* c = matrix.getConnection (i);
            list.emplace_back (c->source, c->destination, c->gain.load());
        }
        return list;
    }

    std::array<ValueSource, 3> sources;
    std::array<RecordingDestination, 3> destinations{RecordingDestination (false), RecordingDestination (false),
                                                     RecordingDestination (true)};
    // Declared last so that it is destroyed first, while the endpoints whose addresses it was
    // given still exist.
    kv::SignalMatrix matrix;
};

std::unique_ptr<juce::XmlElement> xml (const char* text)
{
    auto element = juce::parseXML (juce::String (text));
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so does not
    // compile in a function that returns one.
    EXPECT_NE (element, nullptr);
    return element;
}
} // namespace

TEST_F (SignalMatrixTest, WithoutConnectionsEveryDestinationGetsItsNeutralValue)
{
    // The first tick has to push even without connections; otherwise valueOf would still give NaN.
    matrix.processMatrix();
    EXPECT_EQ (valueOf (0), 0.0f);
    EXPECT_EQ (valueOf (1), 0.0f);
    EXPECT_EQ (valueOf (2), 1.0f);
}

TEST_F (SignalMatrixTest, CombinesConnectionsAdditivelyOrMultiplicatively)
{
    struct Case
    {
        const char* name;
        std::array<float, 3> sourceValues;
        std::vector<std::tuple<int, int, float>> connections;
        int destination;
        float expected;
    };
    // An additive destination gets the sum of gain * source, as in 0.5 * 1 + 0.25 * -1 = 0.25. The
    // multiplicative results all fit a factor of 1 - |gain| + gain * source per connection: gain
    // 0.5 with source 0 gives 0.5, and gain -1 with source 1 gives 1 - 1 - 1 = -1. With gain 0 the
    // factor is 1, so the source has no effect. Two factors of 0.5 give 0.25.
    const std::vector<Case> cases{
        {"multiplicative, gain -1, source 1", {1.0f, 0, 0}, {{0, 2, -1.0f}}, 2, -1.0f},
        {"multiplicative, gain -1, source 0", {0, 0, 0}, {{0, 2, -1.0f}}, 2, 0.0f},
        {"multiplicative, gain 0", {1.0f, 0, 0}, {{0, 2, 0.0f}}, 2, 1.0f},
        {"multiplicative, gain 0.5, source 0", {0, 0, 0}, {{0, 2, 0.5f}}, 2, 0.5f},
        {"multiplicative, gain 0.5, source 1", {1.0f, 0, 0}, {{0, 2, 0.5f}}, 2, 1.0f},
        {"multiplicative factors multiply", {0.5f, 0, 0}, {{0, 2, 1.0f}, {1, 2, 0.5f}}, 2, 0.25f},
        {"additive sum", {0.5f, 0.25f, 0}, {{0, 0, 1.0f}, {1, 0, -1.0f}}, 0, 0.25f},
        {"one source feeds two destinations", {0.5f, 0, 0}, {{0, 0, 2.0f}, {0, 1, -0.5f}}, 1, -0.25f},
        {"gain beyond 1 is not limited", {0.5f, 0, 0}, {{0, 0, 4.0f}}, 0, 2.0f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The cases share one matrix, so connections left from the previous case would count in
        // this one. If two cases in a row give the same result, valueOf may return the earlier
        // push, which is equal.
        matrix.deleteAllConnections();
        setSources (c.sourceValues[0], c.sourceValues[1], c.sourceValues[2]);
        for (const auto& [s, d, g] : c.connections)
            matrix.setConnection (s, d, g);
        matrix.processMatrix();
        EXPECT_NEAR (valueOf (c.destination), c.expected, 1e-6f);
    }
}

TEST_F (SignalMatrixTest, ConnectionsToUnregisteredEndpointsTakeNoPart)
{
    // With every source at 1, a connection that wrongly took part would show up: destination 0 may
    // only get 1 * 0.5 from source 1. The indices -1 and 3 lie just outside the valid range 0 to
    // 2.
    setSources (1.0f, 1.0f, 1.0f);
    matrix.setConnection (-1, 0, 1.0f);
    matrix.setConnection (3, 0, 1.0f);
    matrix.setConnection (0, -1, 1.0f);
    matrix.setConnection (0, 3, 1.0f);
    matrix.setConnection (1, 0, 0.5f);
    matrix.processMatrix();

    EXPECT_EQ (valueOf (0), 0.5f);
    EXPECT_EQ (valueOf (1), 0.0f);

    // Such connections are still held in the list and can be removed by their pair. Five were set
    // and two are removed here, which leaves (3, 0), (0, -1) and (1, 0).
    matrix.removeConnection (0, 3);
    matrix.removeConnection (-1, 0);
    EXPECT_EQ (matrix.getNumConnections(), 3);
}

TEST_F (SignalMatrixTest, SettingAnExistingPairChangesOnlyItsGain)
{
    matrix.setConnection (0, 0, 0.1f);
    matrix.setConnection (1, 2, 0.2f);
    matrix.setConnection (2, 1, 0.3f);
    // Repeats the pair (1, 2). Its record keeps the second place in the list and only the gain
    // goes from 0.2 to -0.7.
    matrix.setConnection (1, 2, -0.7f);

    const std::vector<std::tuple<int, int, float>> expected{{0, 0, 0.1f}, {1, 2, -0.7f}, {2, 1, 0.3f}};
    EXPECT_EQ (connectionList(), expected);
    EXPECT_EQ (matrix.getConnectionAmount (1, 2), -0.7f);
    // A pair that is not connected reads as gain 0.
    EXPECT_EQ (matrix.getConnectionAmount (2, 2), 0.0f);

    auto written = matrix.createXml();
    ASSERT_EQ (written->getNumChildElements(), 3);
    // Children are written in list order, so child 1 is the pair (1, 2).
    EXPECT_EQ (written->getChildElement (1)->getIntAttribute ("Source"), 1);
    EXPECT_FLOAT_EQ ((float) written->getChildElement (1)->getDoubleAttribute ("Gain"), -0.7f);
}

TEST_F (SignalMatrixTest, RemovingAConnectionLeavesTheNeutralValueToTheNextTick)
{
    setSources (1.0f, 0.0f, 0.0f);
    matrix.setConnection (0, 0, 1.0f);
    matrix.setConnection (1, 2, 0.5f);
    matrix.processMatrix();
    ASSERT_EQ (valueOf (0), 1.0f);
    ASSERT_EQ (valueOf (2), 0.5f);

    // The count reveals a write even when the value written equals the one already there.
    const auto pushes = destinations[2].received.size();
    matrix.removeConnection (1, 2);
    matrix.removeConnection (0, 0);
    EXPECT_EQ (matrix.getNumConnections(), 0);
    EXPECT_EQ (destinations[2].received.size(), pushes) << "only the audio thread's tick writes destinations";
    EXPECT_EQ (valueOf (2), 0.5f) << "a multiplicative destination must not drop to 0";

    // Both destinations have lost their only connection, so this tick sends the neutral values, 1
    // and 0.
    matrix.processMatrix();
    EXPECT_EQ (valueOf (2), 1.0f);
    EXPECT_EQ (valueOf (0), 0.0f);

    // Removing a pair that was never connected changes nothing.
    matrix.removeConnection (2, 1);
    EXPECT_EQ (matrix.getNumConnections(), 0);
}

TEST_F (SignalMatrixTest, HandsADestinationOnlyChangedValuesUntilAskedForAll)
{
    setSources (0.5f, 0.0f, 0.0f);
    matrix.setConnection (0, 0, 1.0f);
    matrix.processMatrix();
    // Counts the values each destination has received; comparing two results shows which ones were
    // written in between.
    const auto pushes = [this]
    {
        std::vector<size_t> counts;
        for (const auto& d : destinations)
            counts.push_back (d.received.size());
        return counts;
    };
    const auto first = pushes();
    EXPECT_EQ (first, (std::vector<size_t>{1, 1, 1}));

    matrix.processMatrix();
    EXPECT_EQ (pushes(), first) << "nothing changed";

    sources[0].value = 0.25f;
    matrix.processMatrix();
    EXPECT_EQ (pushes(), (std::vector<size_t>{2, 1, 1}));
    EXPECT_EQ (valueOf (0), 0.25f);

    // The request does nothing by itself. The next processMatrix pushes to all three destinations,
    // changed or not, and the one after that is back to changes only.
    matrix.pushEveryDestination();
    matrix.processMatrix();
    EXPECT_EQ (pushes(), (std::vector<size_t>{3, 2, 2}));
    matrix.processMatrix();
    EXPECT_EQ (pushes(), (std::vector<size_t>{3, 2, 2})) << "once only";

    matrix.setConnection (0, 0, 0.5f); // a gain changed in place changes the value
    matrix.processMatrix();
    // 0.25 * 0.5 = 0.125.
    EXPECT_EQ (valueOf (0), 0.125f);
}

TEST_F (SignalMatrixTest, NonFiniteResultsNeverReachADestination)
{
    // Source 0 feeds an additive and a multiplicative destination, and source 1 feeds destination
    // 1 alone, so a bad source value and a bad gain can be tried separately. The first tick
    // delivers the finite values 0.5, 1 and 0.5 that must then be held.
    setSources (0.5f, 1.0f, 0.0f);
    matrix.setConnection (0, 0, 1.0f);
    matrix.setConnection (0, 2, 1.0f);
    matrix.setConnection (1, 1, 1.0f);
    matrix.processMatrix();

    for (const float bad : {notANumber, infinity, -infinity})
    {
        SCOPED_TRACE (bad);
        sources[0].value = bad;
        matrix.processMatrix();
        sources[0].value = 0.5f;
        // The source is finite again, so now the gain alone is bad. It is put back after the tick
        // without another one, so the checks below see what the bad gain left behind.
        matrix.setConnection (1, 1, bad);
        matrix.processMatrix();
        matrix.setConnection (1, 1, 1.0f);

        EXPECT_EQ (valueOf (0), 0.5f);
        EXPECT_EQ (valueOf (1), 1.0f);
        EXPECT_EQ (valueOf (2), 0.5f);
    }

    // Goes through the whole history, because last() would hide a bad value that was followed by a
    // good one.
    for (const auto& d : destinations)
        for (float v : d.received)
            EXPECT_TRUE (std::isfinite (v));

    sources[0].value = 0.25f;
    matrix.processMatrix();
    EXPECT_EQ (valueOf (0), 0.25f) << "recovers as soon as the source is finite again";
}

TEST (SignalMatrixFloatDestination, IgnoresNonFiniteValues)
{
    // Used without a matrix, to show that the destination itself refuses such values and keeps the
    // one it held.
    kv::SignalMatrix::FloatDestination d;
    d.setValue (0.75f);
    d.setValue (notANumber);
    d.setValue (-infinity);
    EXPECT_EQ (d.value, 0.75f);
}

namespace
{
// Makes the lock reachable from a test and counts the calls to the connectionsChanged hook.
class ObservedMatrix : public kv::SignalMatrix
{
public:
    juce::CriticalSection& getLock() { return lock; }
    int shapeChanges = 0;

protected:
    void connectionsChanged() override { ++shapeChanges; }
};
} // namespace

TEST (SignalMatrixLocking, ATickIsSkippedWhileAnotherThreadHoldsTheLock)
{
    ObservedMatrix matrix;
    ValueSource source;
    RecordingDestination destination (false);
    matrix.addSource (&source);
    matrix.addDestination (&destination);
    source.value = 1.0f;
    matrix.setConnection (0, 0, 1.0f);

    std::promise<void> locked, release;
    // Another thread has to hold the lock. A juce::CriticalSection is re-entrant, so the test's
    // own thread could enter it a second time and the tick would run.
    std::thread holder (
        [&]
        {
            const juce::ScopedLock sl (matrix.getLock());
            locked.set_value();
            release.get_future().wait();
        });
    // Without this wait the tick could run before the other thread has the lock.
    locked.get_future().wait();
    // Has to return at once instead of waiting: the lock is released only after this call, so a
    // blocking tick would hang the test.
    matrix.processMatrix();
    EXPECT_TRUE (destination.received.empty());
    release.set_value();
    holder.join();

    // The next tick with the lock free delivers the value, 1 * 1.
    matrix.processMatrix();
    EXPECT_EQ (destination.last(), 1.0f);
}

TEST (SignalMatrixLocking, ReportsEveryChangeOfShapeButNotGainUpdates)
{
    ObservedMatrix matrix;
    // No endpoints are registered here, so changes are reported for the list itself, one for each
    // new pair.
    matrix.setConnection (0, 0, 1.0f);
    matrix.setConnection (0, 1, 1.0f);
    EXPECT_EQ (matrix.shapeChanges, 2);
    matrix.setConnection (0, 1, 0.5f);
    EXPECT_EQ (matrix.shapeChanges, 2);
    matrix.removeConnection (0, 0);
    EXPECT_EQ (matrix.shapeChanges, 3);
    matrix.deleteAllConnections();
    EXPECT_EQ (matrix.shapeChanges, 4);
}

TEST_F (SignalMatrixTest, WritesTheSignalMatrixElement)
{
    matrix.setConnection (2, 0, 0.25f);
    matrix.setConnection (0, 2, -1.0f);

    auto written = matrix.createXml();
    EXPECT_EQ (written->getTagName(), "SignalMatrix");
    EXPECT_EQ (written->getStringAttribute ("Version"), "1.1.10");
    ASSERT_EQ (written->getNumChildElements(), 2);

    const auto* first = written->getChildElement (0);
    EXPECT_EQ (first->getTagName(), "Connection");
    // The order of the attributes is checked too, since the lines below read them by position.
    ASSERT_EQ (first->getNumAttributes(), 3);
    EXPECT_EQ (first->getAttributeName (0), "Source");
    EXPECT_EQ (first->getAttributeName (1), "Destination");
    EXPECT_EQ (first->getAttributeName (2), "Gain");
    EXPECT_EQ (first->getAttributeValue (0), "2");
    EXPECT_EQ (first->getAttributeValue (1), "0");
    EXPECT_EQ (first->getDoubleAttribute ("Gain"), 0.25);
}

TEST_F (SignalMatrixTest, RestoresWhatItWrote)
{
    // 0.3 and -0.123456 have no exact binary form and the lists are compared exactly, so the text
    // must carry enough digits to give back the same floats.
    matrix.setConnection (2, 0, 0.3f);
    matrix.setConnection (0, 2, -0.123456f);
    matrix.setConnection (1, 1, 1.0f);
    const auto before = connectionList();

    const auto text = matrix.createXml()->toString();
    // This connection is not in the saved text and must be gone afterwards: restoring replaces the
    // list instead of adding to it.
    matrix.setConnection (0, 0, 1.0f);
    matrix.restoreFromXml (*juce::parseXML (text));

    EXPECT_EQ (connectionList(), before);
}

TEST_F (SignalMatrixTest, RestoringReadsOnlyWellFormedConnections)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<std::tuple<int, int, float>> expected;
    };
    // The index 99999999999 does not fit in 32 bits, and the gain 1e300 is finite as a double but
    // too large for a float. In the last case (1, 1) is read with 0.5, then (0, 0), then (1, 1)
    // again with 0.75: the pair keeps its first place and takes the last gain.
    const std::vector<Case> cases{
        {"another tag gives an empty matrix",
         R"(<Matrix><Connection Source="0" Destination="0" Gain="1"/></Matrix>)",
         {}},
        {"tags compared ignoring case",
         R"(<signalmatrix><connection Source="1" Destination="2" Gain="0.5"/></signalmatrix>)",
         {{1, 2, 0.5f}}},
        {"other children skipped",
         R"(<SignalMatrix><Route Source="1" Destination="1" Gain="1"/><Connection Source="2" Destination="1" Gain="-1"/></SignalMatrix>)",
         {{2, 1, -1.0f}}},
        {"missing index dropped, missing gain is 0",
         R"(<SignalMatrix><Connection Destination="1" Gain="1"/><Connection Source="1" Gain="1"/><Connection Source="1" Destination="0"/></SignalMatrix>)",
         {{1, 0, 0.0f}}},
        {"a non-numeric index reads as 0",
         R"(<SignalMatrix><Connection Source="abc" Destination="2" Gain="0.5"/></SignalMatrix>)",
         {{0, 2, 0.5f}}},
        {"indices outside the registered endpoints dropped",
         R"(<SignalMatrix><Connection Source="3" Destination="0" Gain="1"/><Connection Source="0" Destination="3" Gain="1"/><Connection Source="-2" Destination="0" Gain="1"/><Connection Source="0" Destination="99999999999" Gain="1"/></SignalMatrix>)",
         {}},
        {"non-finite and oversized gains dropped",
         R"(<SignalMatrix><Connection Source="0" Destination="0" Gain="nan"/><Connection Source="0" Destination="1" Gain="inf"/><Connection Source="1" Destination="0" Gain="1e300"/><Connection Source="1" Destination="1" Gain="-0.25"/></SignalMatrix>)",
         {{1, 1, -0.25f}}},
        {"a repeated pair keeps one record with the last gain",
         R"(<SignalMatrix><Connection Source="1" Destination="1" Gain="0.5"/><Connection Source="0" Destination="0" Gain="1"/><Connection Source="1" Destination="1" Gain="0.75"/></SignalMatrix>)",
         {{1, 1, 0.75f}, {0, 0, 1.0f}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // No expected list contains this pair, so each case also shows that old connections are
        // cleared, even when the root tag is wrong.
        matrix.setConnection (2, 2, 1.0f);
        matrix.restoreFromXml (*xml (c.text));
        EXPECT_EQ (connectionList(), c.expected);
    }
}
