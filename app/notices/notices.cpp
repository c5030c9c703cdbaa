#include "app/notices/notices.h"

#include "app/notices/schedule.h"
#include "app/ui/news_form.h"
#include "app/ui/review_form.h"
#include "app/ui/update_form.h"
#include "common/ui/dialog_holder.h"

namespace vidomir {

TNotices::TNotices(QWidget& owner, TNoticeSources sources) : FOwner(owner), FSources(std::move(sources)) {}

TNotices::~TNotices() = default;

bool TNotices::ShowReviewPrompt() {
    if (!ReviewPromptDue())
        return false;
    const TDialogHolder<TFormReview> form(&FOwner);
    form->exec();
    RecordReviewPrompt(form && form->NeverAgain());
    return true;
}

void TNotices::StartNewsCheck() {
    if (!NewsFetchDue())
        return;
    FThreadCheckNews.Start([this](std::stop_token stop) {
        if (TNewsFiles news = FetchNews(FSources, stop); !news.Text.isEmpty())
            FThreadCheckNews.Post([this, news] { ShowNews(news); });
        return TJobEnd::Done;
    });
}

void TNotices::ShowNews(const TNewsFiles& news) {
    QWidget* modal = QApplication::activeModalWidget();
    auto form = std::make_unique<TFormNews>(modal ? modal : &FOwner);
    if (!form->FillNews(news.Text, news.Picture))
        return;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form.release()->show();
}

void TNotices::StartUpdateCheck() {
    if (UpdateCheckDue() && !(FFormUpdate && FFormUpdate->isVisible()))
        NewUpdateForm().FormActivate();
}

void TNotices::ShowUpdateDialog() {
    NewUpdateForm().show();
}

TFormUpdate& TNotices::NewUpdateForm() {
    delete FFormUpdate;
    FFormUpdate = new TFormUpdate(&FOwner, FSources);
    return *FFormUpdate;
}

}  // namespace vidomir
