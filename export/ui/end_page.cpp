#include "export/ui/end_page.h"

#include <QClipboard>
#include <QUrl>

#include "common/messages.h"
#include "common/ui/desktop_open.h"
#include "common/ui/message_box.h"
#include "common/ui/skin.h"
#include "platform/system/files.h"
#include "ui_end_page.h"

namespace vidomir {
namespace {

bool IsWebAddress(const QString& text) {
    const QString scheme = QUrl(text).scheme();
    return scheme == "http" || scheme == "https";
}

}  // namespace

TEndPage::TEndPage(QWidget* parent) : QWidget(parent), FUi(std::make_unique<Ui::EndPage>()) {
    FUi->setupUi(this);
    connect(FUi->ButtonOpenFile, &QAbstractButton::clicked, this, &TEndPage::ButtonOpenFileClick);
    connect(FUi->ButtonOpenFolderFile, &QAbstractButton::clicked, this, &TEndPage::ButtonOpenFolderFileClick);
    for (QAbstractButton* button : {FUi->RadioButtonLow, FUi->RadioButtonNormal, FUi->RadioButtonHigh})
        connect(button, &QAbstractButton::toggled, this, &TEndPage::RadioButtonLowClick);
    connect(FUi->ButtonCopy1, &QAbstractButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(EmbedCode()); });
    connect(FUi->ButtonCopy2, &QAbstractButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(FUi->EditUrlVideo->text()); });
}

TEndPage::~TEndPage() = default;

void TEndPage::ShowResult(const QString& fileName, const std::optional<QString>& link) {
    FFileName = fileName;
    FLink = link;
    FUi->ImageEnd->setPixmap(Icon("stage_done").pixmap(FUi->ImageEnd->minimumSize(), devicePixelRatio()));
    FUi->LabelFileName->setText(NameOf(fileName));
    FUi->LabelFileName->setToolTip(fileName.toHtmlEscaped());
    FUi->ButtonOpenFile->setText(link ? messages::kGoToVideoPage : messages::kOpenCreatedFile);
    FUi->ButtonOpenFile->setIcon(Icon(link ? "target_site" : "target_video"));
    FUi->PanelEndWeb->setVisible(link.has_value());
    FUi->EditUrlVideo->setText(link.value_or(QString()));
    FUi->RadioButtonLow->setChecked(true);
    RadioButtonLowClick();
}

QString TEndPage::EmbedCode() const {
    QSize size(420, 315);
    if (FUi->RadioButtonNormal->isChecked())
        size = {480, 360};
    else if (FUi->RadioButtonHigh->isChecked())
        size = {640, 480};
    return QString("<iframe width=\"%1\" height=\"%2\"\r\nsrc=\"%3\"\r\nframeborder=\"0\" allowfullscreen></iframe>")
        .arg(size.width())
        .arg(size.height())
        .arg(FUi->EditUrlVideo->text().toHtmlEscaped());
}

void TEndPage::RadioButtonLowClick() {
    FUi->MemoIFrame->setPlainText(EmbedCode());
}

void TEndPage::ButtonOpenFileClick() {
    if (!FLink) {
        if (RequireFile())
            OpenDocument(FFileName);
    } else if (IsWebAddress(*FLink)) {
        OpenWebPage(*FLink);
    } else {
        AppMessageBox("Полученная ссылка не является адресом веб-страницы.", QMessageBox::Warning);
    }
}

void TEndPage::ButtonOpenFolderFileClick() {
    if (RequireFile())
        ShowDocumentFolder(FFileName);
}

bool TEndPage::RequireFile() const {
    const bool exists = FileExists(FFileName);
    if (!exists)
        AppMessageBox(messages::kFileWasMoved, QMessageBox::Information);
    return exists;
}

}  // namespace vidomir
