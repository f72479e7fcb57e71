#pragma once
// Opening a bill for the window: its text cut into blocks of records that
// several threads read and weigh, each with its own parser and LineWeigher,
// giving the same lines and answers as reading and weighing it in one
// piece. A large bill is weighed by BillLoader on a thread of its own,
// which reports its progress and hands the weighed lines to the window's
// thread, so that the window keeps answering meanwhile.

#include "billmodel.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tav::ui {

// Every record of a bill's text (UTF-8, without its mark) but its header,
// weighed. `threads` 0: one per core, up to 8. `progress` (bytes of the
// bill weighed so far, of all) is called on the calling thread; once
// `cancelled` holds, nothing is returned.
BillModel::WeighedBill weighBillText(const std::string& text, unsigned threads = 0,
                                     const std::function<void(std::size_t, std::size_t)>& progress = {},
                                     const std::atomic<bool>* cancelled = nullptr);

class BillLoader final : public QObject {
    Q_OBJECT

public:
    explicit BillLoader(QObject* parent = nullptr);
    // Stops the weighing and waits for its thread.
    ~BillLoader() override;

    // Starts weighing `text`, dropping any weighing still running.
    void start(std::string text);
    void cancel();
    bool running() const { return m_thread.joinable(); }
    // Frees the lines of a bill no longer shown on a thread of its own, so
    // that freeing a large bill does not hold up the window.
    void discard(BillModel::WeighedLines lines);
    // The weighed lines, once finished() has come.
    BillModel::WeighedBill take() { return std::move(m_result); }

signals:
    void progressed(qint64 weighed, qint64 total);
    void finished();

private:
    void join();

    std::thread m_thread;
    std::thread m_discarding; // dropping the lines of the bill shown before
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    BillModel::WeighedBill m_result;
    unsigned m_generation = 0; // which start() a report belongs to
};

} // namespace tav::ui
