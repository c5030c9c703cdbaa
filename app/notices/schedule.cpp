#include "app/notices/schedule.h"

#include <QDate>

#include "common/paths.h"

namespace vidomir {
namespace {

constexpr auto kReviewNoShow = "ReviewNoShow";
constexpr auto kLastReviewDate = "LastReviewDate";
constexpr auto kReviewShow5Days = "ReviewShow5Days";
constexpr auto kNewsWanted = "OstrelNewsCheck";
constexpr auto kNewsRuns = "OstrelNewsRuns";
constexpr auto kNewsLast = "OstrelNewsLast";
constexpr auto kNewsLastId = "OstrelNewsLastId";
constexpr auto kLastUpdateCheck = "CheckUpdates";

constexpr int kFirstReviewDays = 5;
constexpr int kReviewDays = 15;
constexpr int kStartsBeforeNews = 3;
constexpr int kNewsDays = 2;
constexpr int kUpdateDays = 5;

// Either way in time, so that a clock that was once set far ahead does not silence a notice for years.
std::optional<qint64> DaysSince(const char* name) {
    const QDate day = QDate::fromString(OpenProgramKey().ReadString(name), Qt::ISODate);
    return day.isValid() ? std::optional(std::abs(day.daysTo(QDate::currentDate()))) : std::nullopt;
}

void WriteToday(const char* name) {
    OpenProgramKey().Write(name, QDate::currentDate().toString(Qt::ISODate));
}

}  // namespace

bool ReviewPromptDue() {
    const TSettingsKey key = OpenProgramKey();
    if (key.ValueExists(kReviewNoShow))
        return false;
    const std::optional<qint64> days = DaysSince(kLastReviewDate);
    if (!days) {
        WriteToday(kLastReviewDate);
        return false;
    }
    if (key.ValueExists(kReviewShow5Days))
        return *days >= kReviewDays;
    return *days >= kFirstReviewDays && key.Write(kReviewShow5Days, true);
}

void RecordReviewPrompt(bool neverAgain) {
    if (neverAgain)
        OpenProgramKey().Write(kReviewNoShow, true);
    WriteToday(kLastReviewDate);
}

bool NewsFetchDue() {
    const TSettingsKey key = OpenProgramKey();
    if (!key.ReadBoolean(kNewsWanted, true))
        return false;
    const qint64 runs = key.ReadInteger(kNewsRuns, 1);
    if (runs < kStartsBeforeNews)
        key.Write(kNewsRuns, runs + 1);
    if (DaysSince(kNewsLast).value_or(runs < kStartsBeforeNews ? 0 : kNewsDays) < kNewsDays)
        return false;
    WriteToday(kNewsLast);
    return true;
}

int LastShownNewsId() {
    return static_cast<int>(OpenProgramKey().ReadInteger(kNewsLastId, -1));
}

void RecordNews(int lastShownId, bool newsWanted) {
    OpenProgramKey().Write(kNewsLastId, lastShownId);
    OpenProgramKey().Write(kNewsWanted, newsWanted);
}

bool UpdateCheckDue() {
    return DaysSince(kLastUpdateCheck).value_or(kUpdateDays) >= kUpdateDays;
}

void RecordUpdateCheck() {
    WriteToday(kLastUpdateCheck);
}

}  // namespace vidomir
