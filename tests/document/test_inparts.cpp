#include "document/inparts.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// How often each part ran.
std::vector<int> RunCounts(std::size_t count)
{
    std::vector<std::atomic<int>> runs(count);
    RunInParts(count, [&runs](std::size_t part) { ++runs[part]; });
    return {runs.begin(), runs.end()};
}

} // namespace

class TestInParts : public QObject {
    Q_OBJECT
private slots:
    void everyPartOnce_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("more parts than threads") << 1000;
    }
    void everyPartOnce()
    {
        QFETCH(int, count);
        // Calls one after the other reuse the threads; each still runs its own parts.
        for (int call = 0; call < 20; ++call)
            QCOMPARE(RunCounts(std::size_t(count)), std::vector<int>(std::size_t(count), 1));
    }

    // Threads of their own run each part once, and never one of RunInParts' parts: only
    // the calling thread takes parts of both.
    void ownThreadsTakeNoOtherWork_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("more parts than threads") << 1000;
    }
    void ownThreadsTakeNoOtherWork()
    {
        QFETCH(int, count);
        // As the program keeps them: to the end of the process.
        static const PartThreads own;
        std::mutex mutex;
        std::set<std::thread::id> shared, ownThreads;
        const auto takenOn = [&mutex](std::set<std::thread::id>& threads) {
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        };
        for (int call = 0; call < 20; ++call) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            own.run(runs.size(), [&](std::size_t part) {
                ++runs[part];
                takenOn(ownThreads);
                // Long enough for every thread to come round.
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            });
            QCOMPARE(std::vector<int>(runs.begin(), runs.end()), std::vector<int>(runs.size(), 1));
            RunInParts(1000, [&](std::size_t) {
                takenOn(shared);
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            });
        }
        std::set<std::thread::id> both;
        std::set_intersection(shared.begin(), shared.end(), ownThreads.begin(), ownThreads.end(),
                              std::inserter(both, both.end()));
        QCOMPARE(both, std::set<std::thread::id>{std::this_thread::get_id()});
        if (count > 1 && std::thread::hardware_concurrency() > 1)
            QVERIFY(ownThreads.size() > 1);
    }

    void partsInParts()
    {
        std::vector<std::atomic<int>> runs(64 * 64);
        RunInParts(64, [&runs](std::size_t outer) {
            RunInParts(64, [&runs, outer](std::size_t inner) { ++runs[outer * 64 + inner]; });
        });
        QCOMPARE(std::vector<int>(runs.begin(), runs.end()), std::vector<int>(runs.size(), 1));
    }

    void callsFromSeveralThreads()
    {
        // Each caller's parts are its own, and each returns once they are done.
        constexpr std::size_t kCallers = 6, kParts = 500;
        std::vector<std::vector<int>> results(kCallers);
        std::vector<std::thread> callers;
        for (std::size_t c = 0; c < kCallers; ++c)
            callers.emplace_back([&results, c] {
                for (int call = 0; call < 10; ++call)
                    results[c] = RunCounts(kParts);
            });
        for (std::thread& caller : callers)
            caller.join();
        for (const std::vector<int>& result : results)
            QCOMPARE(result, std::vector<int>(kParts, 1));
    }
};

QTEST_APPLESS_MAIN(TestInParts)
#include "test_inparts.moc"
