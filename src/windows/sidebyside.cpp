#include "sidebyside.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

SideBySide::SideBySide(std::size_t count, std::function<void(std::size_t)> work)
    : m_count(count), m_work(std::move(work))
{
    // The thread that finishes the work is one of the workers, and keeps its core
    // meanwhile: one part is not worth waking a thread for. A helper the pool has not
    // started when the work is finished is run, finding nothing left, by the thread
    // that waits for it.
    const std::size_t helpers = count > 1 ? count - 1 : 0;
    m_helpers.reserve(helpers);
    for (std::size_t helper = 0; helper < helpers; ++helper)
        m_helpers.push_back(QtConcurrent::run([this] { takeParts(); }));
}

SideBySide::~SideBySide()
{
    finish();
}

void SideBySide::finish()
{
    takeParts();
    for (QFuture<void>& helper : m_helpers)
        helper.waitForFinished();
}

void SideBySide::takeParts()
{
    for (std::size_t part = m_next++; part < m_count; part = m_next++)
        m_work(part);
}

void RunSideBySide(std::size_t count, std::function<void(std::size_t)> work)
{
    SideBySide(count, std::move(work)).finish();
}
