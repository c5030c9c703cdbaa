#include "export/ui/collection_audio_form.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "common/messages.h"
#include "common/texts.h"
#include "common/ui/message_box.h"
#include "common/ui/skin.h"
#include "export/audio/bass_player.h"
#include "platform/system/rounding.h"
#include "ui_collection_audio_form.h"

namespace vidomir {
namespace {

constexpr int kRowHeight = 32;
constexpr int kPlayPictureWidth = 34;
constexpr int kLengthRole = Qt::UserRole;

// The usual picture and caption, and the track's length at the right.
class TTrackDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        constexpr int kMargin = 10;
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // The style would tint the picture of the chosen line grey, as if it could not be pressed.
        if (item.state & QStyle::State_Selected) {
            QIcon picture;
            picture.addPixmap(item.icon.pixmap(item.decorationSize, painter->device()->devicePixelRatioF()),
                              QIcon::Selected);
            item.icon = picture;
        }
        const QWidget* list = item.widget;
        (list ? list->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &item, painter, list);
        painter->save();
        painter->setPen(skin::kMutedText);
        painter->drawText(option.rect.adjusted(0, 0, -kMargin, 0), Qt::AlignRight | Qt::AlignVCenter,
                          index.data(kLengthRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo({0, kRowHeight});
    }
};

}  // namespace

TFormCollectionAudio::TFormCollectionAudio(TBassPlayer& bass, const TProjectState& project, QWidget* parent,
                                           const QString& folderAudio)
    : QDialog(parent),
      FUi(std::make_unique<Ui::FormCollectionAudio>()),
      Bass(bass),
      FProject(project),
      ArrayMusic(ListMusicCollection(folderAudio)) {
    FUi->setupUi(this);
    FUi->ListBoxAudio->setItemDelegate(new TTrackDelegate(this));
    FUi->ListBoxAudio->installEventFilter(this);
    FUi->ListBoxAudio->viewport()->installEventFilter(this);
    Bass.ClearParams();
    FillList();

    connect(FUi->ListBoxAudio, &QListWidget::itemDoubleClicked, this, &TFormCollectionAudio::AddSelected);
    connect(FUi->ButtonAdd1, &QPushButton::clicked, this, &TFormCollectionAudio::AddSelected);
    connect(FUi->ButtonDel, &QPushButton::clicked, this, &TFormCollectionAudio::reject);
    connect(&Bass, &TBassPlayer::OnEndPlaying, this, &TFormCollectionAudio::ShowListening);
}

TFormCollectionAudio::~TFormCollectionAudio() = default;

void TFormCollectionAudio::done(int result) {
    Bass.Close();
    QDialog::done(result);
}

bool TFormCollectionAudio::eventFilter(QObject* watched, QEvent* event) {
    QListWidget& list = *FUi->ListBoxAudio;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ToggleListening(list.currentRow());
        return true;
    }
    if (watched == list.viewport() && event->isSinglePointEvent()) {
        const auto& pointer = *static_cast<QSinglePointEvent*>(event);
        const int row = PlayPictureAt(pointer.position().toPoint());
        list.viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Two quick clicks on the picture start and stop the track; they do not add it.
        if (row >= 0 && pointer.isBeginEvent() && pointer.button() == Qt::LeftButton) {
            list.setCurrentRow(row);
            ToggleListening(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormCollectionAudio::FillList() {
    for (int row = 0; row < std::ssize(ArrayMusic); ++row) {
        auto* item = new QListWidgetItem(ArrayMusic[row].Caption, FUi->ListBoxAudio);
        OpenTrack(row);
        item->setData(kLengthRole, SecondsToTimeText(Round<qint64>(static_cast<double>(Bass.Length()) / 1000)));
    }
    Bass.Close();
    ShowListening();
    FUi->ListBoxAudio->setCurrentRow(0);
    FUi->ButtonAdd1->setEnabled(!ArrayMusic.empty());
}

bool TFormCollectionAudio::OpenTrack(int row) {
    Bass.SetFileName(ArrayMusic.at(row).FileName);
    return Bass.Open();
}

bool TFormCollectionAudio::IsListeningTo(int row) const {
    return Bass.Mode() == TBassPlayerMode::bsmPlay && Bass.FileName() == ArrayMusic.at(row).FileName;
}

// The row whose play picture lies there, or -1.
int TFormCollectionAudio::PlayPictureAt(QPoint point) const {
    return point.x() < kPlayPictureWidth ? FUi->ListBoxAudio->indexAt(point).row() : -1;
}

void TFormCollectionAudio::ToggleListening(int row) {
    if (row < 0)
        return;
    if (IsListeningTo(row))
        Bass.Close();
    else if (OpenTrack(row))
        Bass.Play();
    ShowListening();
}

void TFormCollectionAudio::ShowListening() {
    for (int row = 0; row < std::ssize(ArrayMusic); ++row)
        FUi->ListBoxAudio->item(row)->setIcon(Icon(IsListeningTo(row) ? "pause" : "play"));
}

void TFormCollectionAudio::AddSelected() {
    const int row = FUi->ListBoxAudio->currentRow();
    if (row < 0)
        return;
    if (!OpenTrack(row)) {
        ShowListening();
        AppMessageBox(messages::kMusicOpenError, QMessageBox::Critical);
        return;
    }
    const qint64 lengthMs = Bass.Length();
    const qint64 count = FUi->CheckAddToEnd->isChecked() ? RepeatsToEnd(FProject, lengthMs) : 1;
    FChosen.assign(count, {.FileName = Bass.FileName(), .Duration = lengthMs, .CutEnd = lengthMs});
    accept();
}

}  // namespace vidomir
