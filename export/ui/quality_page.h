// The page before the conversion: codec, frame size, quality, sound, and the log-in for an upload.
#pragma once

#include <QWidget>

#include "export/presets/quality_settings.h"
#include "export/ui/site_login.h"

class QAbstractButton;

namespace Ui {
class QualityPage;
}

namespace vidomir {

class TFrameQuality : public QWidget {
    Q_OBJECT

public:
    explicit TFrameQuality(QWidget* parent = nullptr);
    ~TFrameQuality() override;

    // Set before LoadPresets(). A single hint serves every button; the captions count only in presets mode.
    QStringList HintsForButtons;
    QStringList CaptionsForButtons;
    int MaxCodecCount = 6;

    void LoadPresets(const TDevicePresets& device, QSize originalSize, qint64 durationMs, bool presetMode = false);
    void ButtonCodecClick(int index);
    // The options to export with.
    const TOutputOptions& GetFFMpegParams() const { return FSettings.Options(); }

    // The log-in takes the place of the additional settings, and is filled with the remembered one.
    void OfferUpload(bool offer);
    bool UploadWanted() const;
    void DeclineUpload();
    TSiteLogin Login() const;

private:
    void BindSizeAndQuality();
    void BindOtherParams();
    void FillCodecButtons();
    void UpdateCodecButtons();
    // Every value but the one that the user is changing.
    void ShowValues(const QWidget* sender = nullptr);
    void UpdateOtherParams();
    void SaveFromOtherParams();

    void EditFrameSizeChange();
    void EditFrameSizeExit();
    void EditBitrateChange();
    void EditLoginWebChange();

    std::unique_ptr<Ui::QualityPage> FUi;
    std::vector<QAbstractButton*> FCodecButtons;
    TQualitySettings FSettings;
};

}  // namespace vidomir
