// The product's identity, its web pages, and the texts that several windows share.
#pragma once

#include <QString>

namespace vidomir::messages {

// The literals live in the program's image: nothing is allocated when it starts.
using Qt::StringLiterals::operator""_s;

// Identity
inline const QString kProductName = u"Видомир"_s;
inline const QString kProductNameEnglish = u"Vidomir"_s;
inline const QString kMakerName = u"Ostrel Software"_s;
inline const QString kVersion = u"3.15"_s;
inline const QString kAuthorText = u"команда Ostrel Software"_s;
// The sibling programs, looked for in the program folder.
inline const QString kRecorderProgram = u"Vidomir.exe"_s;
inline const QString kUploadProgram = u"Sendrel.exe"_s;

// Web pages. The two hosts are build options.
inline const QString kMainPage = VIDOMIR_PRODUCT_SITE u"/"_s;
inline const QString kSupportPage = VIDOMIR_PRODUCT_SITE u"/support.php"_s;
inline const QString kTutorialPage = VIDOMIR_PRODUCT_SITE u"/tutorial.php"_s;
inline const QString kDownloadPage = VIDOMIR_PRODUCT_SITE u"/download.php"_s;
inline const QString kUpdateList = VIDOMIR_PRODUCT_SITE u"/updates.txt"_s;
inline const QString kFeedbackPage1 = VIDOMIR_PRODUCT_SITE u"/support.php"_s;
inline const QString kFeedbackPage2 = VIDOMIR_PRODUCT_SITE u"/support.php"_s;
inline const QString kWelcomePage = VIDOMIR_PRODUCT_SITE u"/welcome.php"_s;
inline const QString kNewsText = VIDOMIR_MAKER_SITE u"/news/news.dat"_s;
inline const QString kNewsPicture = VIDOMIR_MAKER_SITE u"/news/news.png"_s;
inline const QString kNewsPage = VIDOMIR_MAKER_SITE u"/news/[id].php?utm_source=softnews&utm_medium=[soft]"_s;
inline const QString kOtherProduct1 = VIDOMIR_MAKER_SITE u"/products/1/"_s;
inline const QString kOtherProduct2 = VIDOMIR_MAKER_SITE u"/products/2/"_s;
inline const QString kOtherProduct3 = VIDOMIR_MAKER_SITE u"/products/3/"_s;

// Buttons
inline const QString kClose = u"Закрыть"_s;
inline const QString kCancel = u"Отмена"_s;
inline const QString kDone = u"Готово"_s;
inline const QString kNext = u"Далее"_s;
inline const QString kConvert = u"Конвертировать"_s;

// The project and the main window
inline const QString kFileWasMoved = u"Файл не найден, возможно он был удален или переименован."_s;
inline const QString kProjectFilesNotFound = u"Не найдены файлы проекта, открытие невозможно."_s;
inline const QString kWrongFileFormat = u"Выбранный файл имеет неверный формат, открытие невозможно."_s;
inline const QString kMicrophoneUnavailable = u"Запись с микрофона невозможна. Возможно устройство не подключено."_s;
inline const QString kMusicOpenError = u"Ошибка при открытии файла.\r\nПожалуйста, выберете другой файл."_s;
inline const QString kNewsCaption = u"Новости Ostrel Software"_s;
inline const QString kFollowNews = u"Следить за новыми продуктами и акциями"_s;
inline const QString kUpdateCheckFailed = u"Не удалось проверить обновления..."_s;
inline const QString kLatestVersion = u"Вы используете самую последнюю версию."_s;
inline const QString kAuthorLabel = u"Автор"_s;
inline const QString kVersionLabel = u"Версия"_s;

// The catalogue and the presets
inline const QString kKbit = u"Кбит"_s;
inline const QString kAuto = u"Авто"_s;
inline const QString kAutoInBrackets = u"(Авто)"_s;
inline const QString kFromOriginal = u"Из оригинала"_s;
inline const QString kOriginalSize = u"Оригин. размер"_s;
inline const QString kMono = u"Моно"_s;
inline const QString kStereo = u"Стерео"_s;
inline const QString kSurround = u"Звук 5.1"_s;
inline const QString kSearchResults = u"Результаты поиска"_s;
inline const QString kUserPresets = u"Пользовательские"_s;
inline const QString kRecentPresets = u"Недавно выбранные"_s;
inline const QString kSplitNotSet = u"Не задано"_s;
inline const QString kSplitByDuration = u"Задать длительность..."_s;
inline const QString kSplitBySize = u"Задать размер файлов..."_s;
inline const QString kSplitEach = u"по"_s;
inline const QString kSeconds = u"сек."_s;
inline const QString kMinutes = u"мин."_s;
inline const QString kMegabytes = u"МБ"_s;
inline const QString kGigabytes = u"ГБ"_s;

// The export pages
inline const QString kStopConversionQuestion = u"Остановить конвертирование файла?"_s;
inline const QString kEnterFormat = u"Введите название формата..."_s;
inline const QString kEnterPhone = u"Введите модель телефона..."_s;
inline const QString kEnterSite = u"Введите название сайта..."_s;
inline const QString kSearchFormatHint = u"Для поиска введите в нижнем поле формат видео..."_s;
inline const QString kSearchPhoneHint = u"Для поиска введите в нижнем поле название телефона..."_s;
inline const QString kSearchSiteHint = u"Для поиска введите в нижнем поле название сайта..."_s;
inline const QString kEmptyList = u"(Пусто)"_s;
inline const QString kNothingFound = u"(Не найдено)"_s;
inline const QString kSizeNotSupported = u"Выбранное разрешение видео не поддерживается кодеком."_s;
inline const QString kDeviceExists = u"Устройство с таким названием уже существует."_s;
inline const QString kChooseSizeAndQuality = u"Выберите размера кадра и качество видео"_s;
inline const QString kMobileSettings = u"Настройки видео для мобильного устройства"_s;
inline const QString kSiteSettings = u"Настройки видео для размещения на сайте"_s;
inline const QString kAboutMpeg4 =
    u"Mpeg 4. Один из самых популярных кодеков.\r\nПодддерживается большинством DVD плееров."_s;
inline const QString kAboutDivX =
    u"DivX. Один из самых популярных кодеков.\r\nПодддерживается большинством DVD плееров."_s;
inline const QString kAboutXviD =
    u"XviD. Популярный современный видеокодек.\r\nОсобенность - высокая чёткость на динамических сценах."_s;
inline const QString kAboutH264 =
    u"H.264. Наилучший выбор по большинству параметров.\r\nДля проигрывания может потребоваться установить кодек."_s;
inline const QString kGoToVideoPage = u"Перейти на страницу с видео"_s;
inline const QString kOpenCreatedFile = u"Открыть созданный файл"_s;

// Slides and templates
inline const QString kNoMusic = u"(Нет музыки)"_s;
inline const QString kSaveTemplateCaption = u"Сохранение шаблона"_s;
inline const QString kEnterTemplateName = u"Введите имя шаблона"_s;
inline const QString kNewLabelText = u"Текст надписи"_s;
inline const QString kTemplateLoadFailed = u"Не удалось загрузить выбранный шаблон."_s;
inline const QString kDeleteTemplateQuestion = u"Вы действительно хотите удалить выделенный шаблон?"_s;
inline const QString kFileNotFound = u"Файл не найден"_s;
inline const QString kTemplateOpenError = u"Ошибка открытия описания шаблона"_s;
inline const QString kTemplateUnpackError = u"Ошибка распаковки файла шаблона"_s;
inline const QString kTemplatePreviewError = u"Ошибка сохранения превью шаблона"_s;
inline const QString kTemplatePackError = u"Ошибка упаковки файла"_s;
inline const QString kTemplateSaveError = u"Ошибка сохранения описания шаблона"_s;
inline const QString kReplaceTemplateQuestion = u"Шаблон с таким именем уже существует, хотите его заменить?"_s;

// DVD
inline const QString kMenuPage = u"Страница меню"_s;
inline const QString kDriveCannotWrite = u"Выбранный привод не поддерживает запись дисков."_s;
inline const QString kNoDrive =
    u"Не найдено ни одного привода для записи дисков. Подключите привод или создайте DVD папки или ISO образ."_s;
inline const QString kNoDisc = u"В выбранном приводе не найдено DVD диска."_s;
inline const QString kInsertDisc =
    u"В выбранном приводе не найдено DVD диска. Вставьте диск и нажмите \"Продолжить\"."_s;
inline const QString kDiscIsUsed =
    u"Выбранный DVD диск нельзя использовать повторно, запись на него уже производилась."_s;
inline const QString kReplaceIsoQuestion = u"Указанный файл ISO уже существует. Заменить его?"_s;
inline const QString kNoDvdFiles = u"Файлы для создания DVD не указаны."_s;
inline const QString kCannotCreateDvd = u"Невозможно создать DVD"_s;
inline const QString kDvdStopped = u"Создание DVD было остановлено."_s;
inline const QString kStopDvdQuestion = u"Идет создание DVD. Остановить?"_s;
inline const QString kBurntFolderNotFound = u"Папка с записанными файлами не найдена, возможно диск был извлечен."_s;
inline const QString kChosenFolderNotFound = u"Указанная папка не найдена, возможно она была удалена или перемещена."_s;
inline const QString kChosenFileNotFound = u"Указанный файл не найден, возможно он была удален или перемещен."_s;
inline const QString kKilobytesPerSecond = u"КБ/сек."_s;
inline const QString kCannotCreateTempFolder = u"Не удалось создать папку для временных файлов"_s;
inline const QString kNoDvdInFolder = u"Не удалось найти DVD в указанной папке."_s;
inline const QString kNoDvdTitles = u"Разделов DVD не найдено."_s;

}  // namespace vidomir::messages
