// The three notices that the main window brings up by itself: the review prompt, the news and an update.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/notices/news.h"
#include "common/job.h"

namespace vidomir {

class TFormUpdate;

// Each does nothing unless it is due. The two checks return at once and show a dialog only when they find something.
class TNotices {
public:
    explicit TNotices(QWidget& owner, TNoticeSources sources = {});
    ~TNotices();

    // Whether the prompt was shown.
    bool ShowReviewPrompt();
    void StartNewsCheck();
    void StartUpdateCheck();
    // For the Help menu: checks now, whether due or not, and shows the outcome whatever it is.
    void ShowUpdateDialog();

    // Whether the news is being fetched.
    bool CheckingNews() const { return FThreadCheckNews.Running(); }

private:
    void ShowNews(const TNewsFiles& news);
    TFormUpdate& NewUpdateForm();

    QWidget& FOwner;
    const TNoticeSources FSources;
    QPointer<TFormUpdate> FFormUpdate;
    TJob FThreadCheckNews;
};

}  // namespace vidomir
