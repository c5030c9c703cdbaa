// The choices for cutting an output into parts, by duration or by file size.
#pragma once

#include <QStringList>
#include <vector>

namespace vidomir {

enum class TSplitType { stNone, stTime, stFileSize };

struct TSplitPreset {
    TSplitType SplitType = TSplitType::stNone;
    // Microseconds or bytes.
    qint64 SplitValue = 0;

    bool operator==(const TSplitPreset&) const = default;
};

QString SplitPresetText(const TSplitPreset& preset);

class TSplitPresets {
public:
    // What the list's two last entries stand for.
    static constexpr TSplitPreset kAskForDuration{TSplitType::stNone, -1};
    static constexpr TSplitPreset kAskForSize{TSplitType::stNone, -2};

    static const std::vector<TSplitPreset>& StandardList();
    // Newest first, five at most.
    const std::vector<TSplitPreset>& UserList() const { return FUserList; }
    void Add(TSplitPreset preset);

    // The entries to choose from, and the way between an entry's position and its choice.
    QStringList FillSplitList() const;
    // -1 for a choice that is not listed.
    int GetSplitListIndex(const TSplitPreset& preset) const;
    TSplitPreset GetSplitParams(int itemIndex) const;

    QString SaveToString() const;
    void LoadFromString(const QString& text);

private:
    std::vector<TSplitPreset> Listed() const;

    std::vector<TSplitPreset> FUserList;
};

}  // namespace vidomir
