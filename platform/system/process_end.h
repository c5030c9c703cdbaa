// Tells when other programs have ended, from the event loop and without asking again and again.
#pragma once

#include <QObject>
#include <list>
#include <memory>
#include <vector>

namespace vidomir {

class TProcessEnd : public QObject {
    Q_OBJECT

public:
    // A process that is gone already counts as ended.
    explicit TProcessEnd(const std::vector<qint64>& ids, QObject* parent = nullptr);
    ~TProcessEnd() override;

    bool AllEnded() const { return FWatches.empty(); }

signals:
    // Once, when the last of them has ended; later than the construction even when none was left.
    void Ended();

private:
    struct TWatch;

    void Forget(const TWatch& watch);

    std::list<TWatch> FWatches;
};

}  // namespace vidomir
