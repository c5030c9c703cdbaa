// When the review prompt, the news and the update check are due. The state is kept in the program's settings.
#pragma once

namespace vidomir {

// 5 days after the first start, then every 15 days, until the user declines.
bool ReviewPromptDue();
void RecordReviewPrompt(bool neverAgain);

// From the third start on, every second day, unless the user declined. Counts the start, and the fetch when it is due.
bool NewsFetchDue();
// -1 before the first item.
int LastShownNewsId();
void RecordNews(int lastShownId, bool newsWanted);

// 5 days after the last check that succeeded.
bool UpdateCheckDue();
void RecordUpdateCheck();

}  // namespace vidomir
