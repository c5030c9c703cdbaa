#include "export/presets/split_presets.h"

#include "common/messages.h"
#include "common/texts.h"
#include "export/presets/list_tools.h"

namespace vidomir {
namespace {

constexpr qint64 kSecond = 1'000'000;
constexpr qint64 kMegabyte = 1 << 20;
constexpr qint64 kGigabyte = 1 << 30;
constexpr size_t kMaxUserChoices = 5;

QString Amount(qint64 number, const QString& unit) {
    return QString::number(number) + ' ' + unit;
}

QString TimeText(qint64 seconds) {
    if (seconds <= 60)
        return Amount(seconds, messages::kSeconds);
    const QString minutes = Amount(seconds / 60, messages::kMinutes);
    return seconds % 60 == 0 ? minutes : minutes + ' ' + Amount(seconds % 60, messages::kSeconds);
}

QString SizeText(qint64 bytes) {
    if (bytes < kMegabyte)
        return "~1 " + messages::kMegabytes;
    const qint64 unit = bytes <= kGigabyte ? kMegabyte : kGigabyte;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString number =
        locale.toString(static_cast<double>(bytes) / static_cast<double>(unit), 'f', bytes % unit == 0 ? 0 : 2);
    return number + ' ' + (unit == kMegabyte ? messages::kMegabytes : messages::kGigabytes);
}

}  // namespace

QString SplitPresetText(const TSplitPreset& preset) {
    switch (preset.SplitType) {
        case TSplitType::stTime: return TimeText(preset.SplitValue / kSecond);
        case TSplitType::stFileSize: return SizeText(preset.SplitValue);
        case TSplitType::stNone: break;
    }
    return messages::kSplitNotSet;
}

const std::vector<TSplitPreset>& TSplitPresets::StandardList() {
    using enum TSplitType;
    static const std::vector<TSplitPreset> list{
        {stTime, 30 * kSecond}, {stTime, 60 * kSecond}, {stFileSize, 5 * kMegabyte}, {stFileSize, 10 * kMegabyte}};
    return list;
}

void TSplitPresets::Add(TSplitPreset preset) {
    if (preset.SplitType == TSplitType::stNone || std::ranges::count(StandardList(), preset) > 0)
        return;
    std::erase(FUserList, preset);
    FUserList.insert(FUserList.begin(), preset);
    FUserList.resize(std::min(FUserList.size(), kMaxUserChoices));
}

std::vector<TSplitPreset> TSplitPresets::Listed() const {
    std::vector<TSplitPreset> listed = StandardList();
    listed.insert(listed.end(), FUserList.begin(), FUserList.end());
    return listed;
}

QStringList TSplitPresets::FillSplitList() const {
    QStringList entries{messages::kSplitNotSet};
    for (const TSplitPreset& preset : Listed())
        entries << messages::kSplitEach + ' ' + SplitPresetText(preset);
    return entries << messages::kSplitByDuration << messages::kSplitBySize;
}

int TSplitPresets::GetSplitListIndex(const TSplitPreset& preset) const {
    if (preset.SplitType == TSplitType::stNone)
        return 0;
    const int index = IndexWhere(Listed(), [&](const TSplitPreset& listed) { return listed == preset; });
    return index < 0 ? -1 : index + 1;
}

TSplitPreset TSplitPresets::GetSplitParams(int itemIndex) const {
    std::vector<TSplitPreset> entries = Listed();
    entries.insert(entries.end(), {kAskForDuration, kAskForSize});
    return HasIndex(entries, itemIndex - 1) ? entries[itemIndex - 1] : TSplitPreset{};
}

QString TSplitPresets::SaveToString() const {
    QString text;
    for (const TSplitPreset& preset : FUserList)
        text += QString("%1;%2;").arg(static_cast<int>(preset.SplitType)).arg(preset.SplitValue);
    return text;
}

void TSplitPresets::LoadFromString(const QString& text) {
    const QStringList parts = text.split(';');
    for (qsizetype pair = parts.size() / 2 - 1; pair >= 0; --pair) {
        const qint64 type = ParseInteger(parts[2 * pair]).value_or(0);
        const std::optional<qint64> value = ParseInteger(parts[2 * pair + 1]);
        if (value && type >= 0 && type <= static_cast<int>(TSplitType::stFileSize))
            Add({static_cast<TSplitType>(type), *value});
    }
}

}  // namespace vidomir
