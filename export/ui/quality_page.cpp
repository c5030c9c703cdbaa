#include "export/ui/quality_page.h"

#include <QFocusEvent>
#include <QValidator>

#include "common/messages.h"
#include "common/ui/message_box.h"
#include "export/ui/canvas_helpers.h"
#include "ui_quality_page.h"

namespace vidomir {
namespace {

constexpr int kCodecButtonWidth = 68;
constexpr int kPresetButtonWidth = 105;

// Lets digits and a few signs through, and turns their stand-ins into one of those signs.
class TSignFilter : public QValidator {
public:
    TSignFilter(QString signs, QString standIns, QObject* parent)
        : QValidator(parent), FSigns(std::move(signs)), FStandIns(std::move(standIns)) {}

    State validate(QString& input, int&) const override {
        for (QChar& character : input) {
            if (FStandIns.contains(character))
                character = FSigns.front();
            else if ((character < '0' || character > '9') && !FSigns.contains(character))
                return Invalid;
        }
        return Acceptable;
    }

private:
    QString FSigns;
    QString FStandIns;
};

// A click into the edit selects its value, ready to be typed over.
class TSelectOnEntry : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = static_cast<QLineEdit*>(watched);
        // Queued, because the click itself is still to come and would undo the selection.
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
};

QString BitrateText(qint64 bitrate) {
    return QString::number(bitrate) + ' ' + messages::kKbit;
}

void FillBox(QComboBox& box, const QStringList& items, int selected) {
    box.clear();
    box.addItems(items);
    box.setEnabled(!items.isEmpty());
    box.setCurrentIndex(selected);
}

void FillBox(QComboBox& box, const QStringList& items, const QString& selected) {
    FillBox(box, items, static_cast<int>(items.indexOf(selected)));
    if (box.isEditable() && box.isEnabled())
        box.setEditText(selected);
}

void OnMove(TPosbar& bar, const std::function<void(int position)>& handler) {
    for (const auto signal : {&TPosbar::OnChangePosBegin, &TPosbar::OnChangePosMoving, &TPosbar::OnChangePosEnd})
        QObject::connect(&bar, signal, &bar,
                         [handler](TMovingState, qint64 position) { handler(static_cast<int>(position)); });
}

}  // namespace

TFrameQuality::TFrameQuality(QWidget* parent) : QWidget(parent), FUi(std::make_unique<Ui::QualityPage>()) {
    FUi->setupUi(this);
    FUi->PanelBalloon->SetBackgroundL(TPicture("balloon_left"));
    FUi->PanelBalloon->SetBackgroundC(TPicture("balloon_center"));
    FUi->PanelBalloon->SetBackgroundR(TPicture("balloon_right"));
    FUi->PanelBalloon->SetStretch(true);
    FUi->ImageArrow->SetBackgroundC(TPicture("balloon_arrow"));
    FUi->ImageArrow->SetNotStretchCenter(true);

    FCodecButtons = {FUi->ButtonCodec1, FUi->ButtonCodec2, FUi->ButtonCodec3,
                     FUi->ButtonCodec4, FUi->ButtonCodec5, FUi->ButtonCodec6};
    for (int i = 0; i < std::ssize(FCodecButtons); ++i)
        connect(FCodecButtons[i], &QAbstractButton::clicked, this, [this, i] { ButtonCodecClick(i); });
    BindSizeAndQuality();
    BindOtherParams();
    for (QLineEdit* edit : {FUi->EditLoginWeb, FUi->EditPassWeb})
        connect(edit, &QLineEdit::textChanged, this, &TFrameQuality::EditLoginWebChange);
    EditLoginWebChange();
}

TFrameQuality::~TFrameQuality() {
    // An edit that has the focus reports its loss while the page is taken apart.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void TFrameQuality::BindSizeAndQuality() {
    for (TPosbar* bar : {FUi->PosBarFrameSize, FUi->PosBarBitrate})
        bar->SetLook(TPosbar::TLook::Slider);
    FUi->PosBarBitrate->SetMax(TQualitySettings::kMaxQuality);
    FUi->PosBarBitrate->SetMin(TQualitySettings::kMinQuality);
    OnMove(*FUi->PosBarFrameSize, [this](int position) {
        FSettings.ApplyFrameSize(FSettings.FrameSizes().at(position));
        ShowValues();
    });
    OnMove(*FUi->PosBarBitrate, [this](int position) {
        FSettings.SetQuality(position);
        ShowValues();
    });

    FUi->EditFrameSize->setValidator(new TSignFilter("xX*", "хХчЧ", this));
    for (QLineEdit* edit : {FUi->EditFrameSize, FUi->EditBitrate})
        edit->installEventFilter(new TSelectOnEntry(edit));
    connect(FUi->EditFrameSize, &QLineEdit::textEdited, this, &TFrameQuality::EditFrameSizeChange);
    connect(FUi->EditFrameSize, &QLineEdit::editingFinished, this, &TFrameQuality::EditFrameSizeExit);
    connect(FUi->EditBitrate, &QLineEdit::textEdited, this, &TFrameQuality::EditBitrateChange);
    connect(FUi->EditBitrate, &QLineEdit::editingFinished, this, [this] { ShowValues(); });
    connect(FUi->EditFileSize, &QSpinBox::editingFinished, this, [this] { ShowValues(); });
    connect(FUi->EditFileSize, &QSpinBox::valueChanged, this, [this](int megabytes) {
        FSettings.SetFileSizeMb(megabytes);
        ShowValues(FUi->EditFileSize);
    });
}

void TFrameQuality::BindOtherParams() {
    connect(FUi->ButtonSettings, &QAbstractButton::toggled, FUi->PanelOther, &QWidget::setVisible);
    FUi->ComboBoxBitrates->setValidator(new TSignFilter(".", ",", this));
    FUi->ComboBoxBitrates->setCompleter(nullptr);
    connect(FUi->ComboBoxAudio, &QComboBox::activated, this, [this](int index) {
        FSettings.SelectAudioCodec(index);
        UpdateOtherParams();
        SaveFromOtherParams();
    });
    for (QComboBox* box : {FUi->ComboBoxFPS, FUi->ComboBoxModes, FUi->ComboBoxSamples, FUi->ComboBoxBitrates})
        connect(box, &QComboBox::activated, this, &TFrameQuality::SaveFromOtherParams);
    connect(FUi->ComboBoxBitrates->lineEdit(), &QLineEdit::textEdited, this, &TFrameQuality::SaveFromOtherParams);
    connect(FUi->ComboBoxBitrates->lineEdit(), &QLineEdit::editingFinished, this, &TFrameQuality::UpdateOtherParams);
}

void TFrameQuality::LoadPresets(const TDevicePresets& device, QSize originalSize, qint64 durationMs, bool presetMode) {
    FSettings.LoadPresets(device, originalSize, durationMs, presetMode);
    SetIconTo(device, *FUi->ImageDevice, false);
    FUi->LabelDevice->setText(device.FullName);
    FUi->PanelVideo->setVisible(FSettings.HasVideo());
    // A sound file has no other settings to show.
    FUi->ButtonSettings->setChecked(!FSettings.HasVideo());
    FillCodecButtons();
    UpdateCodecButtons();
}

void TFrameQuality::ButtonCodecClick(int index) {
    FSettings.Choose(index);
    UpdateCodecButtons();
}

void TFrameQuality::FillCodecButtons() {
    const QStringList choices = FSettings.Choices().mid(0, MaxCodecCount);
    const bool presets = FSettings.PresetsMode();
    for (int i = 0; i < std::ssize(FCodecButtons); ++i) {
        FCodecButtons[i]->setVisible(i < choices.size());
        FCodecButtons[i]->setMinimumWidth(presets ? kPresetButtonWidth : kCodecButtonWidth);
        FCodecButtons[i]->setText(presets ? CaptionsForButtons.value(i, choices.value(i)) : choices.value(i));
    }
}

void TFrameQuality::UpdateCodecButtons() {
    const int current = FSettings.CurrentChoice();
    for (int i = 0; i < std::ssize(FCodecButtons); ++i)
        FCodecButtons[i]->setChecked(i == current);
    const bool hasButton = current >= 0 && current < std::min<qsizetype>(MaxCodecCount, std::ssize(FCodecButtons));
    FUi->ImageArrow->setVisible(hasButton);
    if (hasButton) {
        FUi->CodecLayout->removeWidget(FUi->ImageArrow);
        FUi->CodecLayout->addWidget(FUi->ImageArrow, 1, current);
    }
    FUi->LabelHint->setText(HintsForButtons.value(HintsForButtons.size() == 1 ? 0 : current).remove('\r'));
    UpdateOtherParams();
    ShowValues();
}

void TFrameQuality::ShowValues(const QWidget* sender) {
    FUi->PosBarFrameSize->SetMax(std::ssize(FSettings.FrameSizes()) - 1);
    FUi->PosBarFrameSize->SetPosition(FSettings.FrameSizeIndex());
    FUi->PosBarBitrate->SetPosition(FSettings.Quality());
    if (sender != FUi->EditFrameSize)
        FUi->EditFrameSize->setText(FormatSizeText(FSettings.FrameSize()));
    if (sender != FUi->EditBitrate)
        FUi->EditBitrate->setText(BitrateText(FSettings.VideoBitrate()));
    if (sender != FUi->EditFileSize) {
        const QSignalBlocker quiet(FUi->EditFileSize);
        FUi->EditFileSize->setValue(FSettings.FileSizeMb());
    }
}

void TFrameQuality::UpdateOtherParams() {
    const TMediaFormat& format = FSettings.Format();
    const TVideoCodec* video = format.SelectedVideoCodec();
    FillBox(*FUi->ComboBoxFPS, video ? video->GetFrameRateValues() : QStringList(),
            video ? QString(video->FrameRate()).replace(',', '.') : QString());
    FillBox(*FUi->ComboBoxAudio, format.GetAudioCodecs(), format.IndexAudioCodec());

    const TAudioCodec* audio = format.SelectedAudioCodec();
    const TAudioCodec shown = audio ? *audio : TAudioCodec();
    const QStringList modes = shown.GetChannelsValues();
    // Six channels become stereo in a codec that has no such mode.
    FillBox(*FUi->ComboBoxModes, modes, std::min(shown.ChannelsIndex(), static_cast<int>(modes.size()) - 1));
    FillBox(*FUi->ComboBoxSamples, shown.GetSampleValues(), QString::number(shown.SampleRate()));
    FillBox(*FUi->ComboBoxBitrates, shown.GetBitrateValues(), QString::number(shown.Bitrate() / 1000));
    if (!audio) {
        for (QComboBox* box : {FUi->ComboBoxModes, FUi->ComboBoxSamples, FUi->ComboBoxBitrates})
            FillBox(*box, {}, -1);
    }
}

void TFrameQuality::SaveFromOtherParams() {
    FSettings.SetFrameRate(FUi->ComboBoxFPS->currentText());
    FSettings.SetAudio(FUi->ComboBoxModes->currentIndex(),
                       static_cast<int>(ParseInteger(FUi->ComboBoxSamples->currentText()).value_or(32000)),
                       ParseFloatText(FUi->ComboBoxBitrates->currentText(), 128));
    ShowValues();
}

void TFrameQuality::EditFrameSizeChange() {
    const QSize size = ParseFrameSizeText(FUi->EditFrameSize->text());
    if (size.isEmpty())
        return;
    FSettings.ApplyFrameSize(size);
    ShowValues(FUi->EditFrameSize);
}

void TFrameQuality::EditFrameSizeExit() {
    const QSize typed = ParseFrameSizeText(FUi->EditFrameSize->text());
    const bool refused = !FSettings.CodecTakes(typed);
    if (refused)
        FSettings.ApplyFrameSize(typed);
    else if (typed.width() < 1)
        FSettings.ApplyFrameSize(FSettings.FrameSizes().at(FSettings.FrameSizeIndex()));
    else if (typed.height() < 1)
        FSettings.ApplyFrameSize(FSettings.ListedSizeNearWidth(typed.width()));
    ShowValues();
    if (refused)
        AppMessageBox(messages::kSizeNotSupported, QMessageBox::Information);
}

void TFrameQuality::EditBitrateChange() {
    QLineEdit& edit = *FUi->EditBitrate;
    const QString number = edit.text().remove(messages::kKbit).remove(' ');
    if (number.isEmpty())
        return;
    const qint64 bitrate = ParseInteger(number).value_or(FSettings.AudioBitrate() + 200);
    const int caret = edit.cursorPosition();
    edit.setText(BitrateText(bitrate));
    edit.setCursorPosition(caret);
    FSettings.SetVideoBitrate(bitrate);
    ShowValues(&edit);
}

void TFrameQuality::EditLoginWebChange() {
    for (QLineEdit* edit : {FUi->EditLoginWeb, FUi->EditPassWeb}) {
        QFont font = edit->font();
        font.setItalic(edit->text().isEmpty());
        edit->setFont(font);
    }
    FUi->CheckBoxPostWeb->setChecked(!FUi->EditLoginWeb->text().isEmpty() || !FUi->EditPassWeb->text().isEmpty());
}

void TFrameQuality::OfferUpload(bool offer) {
    FUi->PanelLogin->setVisible(offer);
    FUi->ButtonSettings->setVisible(!offer);
    if (!offer)
        return;
    // The keyring may take its time; what the user has typed meanwhile stays.
    RecallLogin(*this, [this, before = Login()](const TSiteLogin& login) {
        if (Login() != before)
            return;
        // Where only the name is remembered, the password typed for it earlier in this run stays.
        if (!login.Password.isEmpty() || login.Login != before.Login)
            FUi->EditPassWeb->setText(login.Password);
        FUi->EditLoginWeb->setText(login.Login);
        FUi->CheckBoxPostWeb->setChecked(true);
    });
}

bool TFrameQuality::UploadWanted() const {
    return !FUi->PanelLogin->isHidden() && FUi->CheckBoxPostWeb->isChecked();
}

void TFrameQuality::DeclineUpload() {
    FUi->CheckBoxPostWeb->setChecked(false);
}

TSiteLogin TFrameQuality::Login() const {
    return {FUi->EditLoginWeb->text(), FUi->EditPassWeb->text()};
}

}  // namespace vidomir
