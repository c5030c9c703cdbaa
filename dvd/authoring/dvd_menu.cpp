#include "dvd/authoring/dvd_menu.h"

#include "common/texts.h"
#include "dvd/authoring/image_to_avi.h"
#include "graphics/storage/file_utils.h"
#include "platform/raster/picture_file.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kMusicFadeMs = 2000;
constexpr double kFallbackFrameRate = 25;
constexpr int kHighlightPenWidth = 2;
// The sound's share of a menu's progress.
constexpr int kSoundPercent = 30;

struct THighlight {
    const char* Name;
    Qt::GlobalColor Color;
    QString TDVDMenu::*FileName;
};
constexpr THighlight kHighlights[] = {
    {"Normal", Qt::black, &TDVDMenu::FImageButtonsNormal},
    {"Move", Qt::white, &TDVDMenu::FImageButtonsMove},
    {"Down", Qt::red, &TDVDMenu::FImageButtonsDown},
};

void RenderClip(const TDVDMenu& menu, const TOutputOptions& preset, const std::stop_token& stop,
                const std::function<void(int)>& onProgress) {
    const QImage picture = ReadPicture(menu.FBackgroundImage);
    if (picture.isNull())
        Fail(QString("Не удалось прочитать картинку \"%1\".").arg(menu.FBackgroundImage));

    const double frameCount = menu.FDuration / 1000.0 * ParseFloat(preset.FrameRate).value_or(kFallbackFrameRate);
    TImage2Avi maker;
    maker.SetFaderUp(kMusicFadeMs);
    maker.SetFaderDown(kMusicFadeMs);
    if (onProgress) {
        maker.OnProgress = [&] {
            const double frames = std::min(1.0, maker.FrameAdded() / frameCount);
            onProgress(maker.AudioConverting() ? Round(maker.ProgressAudio() * kSoundPercent / 100)
                                               : Round(frames * (100 - kSoundPercent)) + kSoundPercent);
        };
    }
    maker.StartConvertFromBitmap(menu.FBackgroundMusic, menu.FOutputFileName, preset, picture, menu.FDuration, stop);
}

// A highlight has four colours at most, so its lines are not smoothed.
QImage DrawHighlight(const std::vector<TDVDButton>& buttons, QSize size, const QColor& color) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(QPen(color, kHighlightPenWidth));
    for (const TDVDButton& button : buttons) {
        const auto& [topLeft, topRight, bottomRight, bottomLeft] = button.FCorners;
        if (button.FUnderline)
            painter.drawLine(bottomLeft, bottomRight);
        else
            painter.drawPolygon(QPolygon{topLeft, topRight, bottomRight, bottomLeft});
    }
    return picture;
}

void SaveButtonImages(TDVDMenu& menu, QSize size) {
    if (size.isEmpty())
        Fail("Неверный размер кадра.");
    for (TDVDButton& button : menu.FDVDButtons)
        button.FLocation &= QRect({0, 0}, size);
    std::erase_if(menu.FDVDButtons, [](const TDVDButton& button) { return button.FLocation.isEmpty(); });

    for (const THighlight& highlight : kHighlights) {
        const QString fileName = UniqueFileName(FolderOf(menu.FOutputFileName), highlight.Name, ".png");
        if (!WritePicture(fileName, DrawHighlight(menu.FDVDButtons, size, highlight.Color)))
            Fail(QString("Не удалось записать файл \"%1\".").arg(fileName));
        menu.*highlight.FileName = fileName;
    }
}

}  // namespace

QString TDVDMenu::SaveToFile(const QString& fileName, const TOutputOptions& preset, const std::stop_token& stop,
                             const std::function<void(int percent)>& onProgress) {
    FOutputFileName = fileName;
    QString result;
    try {
        RenderClip(*this, preset, stop, onProgress);
    } catch (const std::exception& error) {
        result = "Menu not create: Exception " + ErrorText(error);
    }
    try {
        SaveButtonImages(*this, ParseSizeText(preset.FrameSize));
    } catch (const std::exception& error) {
        return "Menu not create (main): Exception " + ErrorText(error);
    }
    if (onProgress)
        onProgress(100);
    return result;
}

int FindTitleById(int id, const TDVDTitleDynArray& titles) {
    const auto found = std::ranges::find(titles, id, &TDVDTitle::FIdTitle);
    return found == titles.end() ? -1 : static_cast<int>(found - titles.begin());
}

QString GetButtonCommand(const TDVDButton& button) {
    if (button.FAction == TDVDButtonAction::dbaPlayAll)
        return "g0=1;jump title 1;";
    const QString jump = button.FAction == TDVDButtonAction::dbaJumpMenu ? "g0=0;jump menu " : "g0=0;jump title ";
    return jump + QString::number(button.FJumpValue) + ";";
}

QString GetTitleEndCommand(const TDVDTitleDynArray& titles, int index) {
    const TDVDTitle& title = titles.at(index);
    const int next = index + 2;
    const bool hasNext = next <= std::ssize(titles);
    const bool hasMenu = title.FMenu >= 0;
    const bool automatic = title.FActionInEnd == TDVDTitleAction::dtaAuto;

    if (title.FActionInEnd == TDVDTitleAction::dtaCallMenu)
        return "call menu;";
    if (!hasNext)
        return automatic && !hasMenu ? "exit;" : "call menu;";
    if (automatic && hasMenu)
        return QString::asprintf("if (g0==1) jump title %d;call menu;", next);
    return QString::asprintf("jump title %d;", next);
}

}  // namespace vidomir
