// make_presets SOURCE_FOLDER PROGRAM_FOLDER: builds the shipped presets database and its icons.
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <iostream>

#include "common/paths.h"
#include "common/store/project_file.h"
#include "export/presets/database_presets.h"
#include "platform/raster/picture_file.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

// Twice the size at which they are shown.
constexpr int kDeviceIconSide = 120;
constexpr int kGroupIconSide = 48;

class TPresetsMaker {
public:
    explicit TPresetsMaker(QString sourceFolder) : FSourceFolder(std::move(sourceFolder)) {
        QJsonParseError error;
        FSource = QJsonDocument::fromJson(Read("presets.json"), &error).object();
        if (error.error != QJsonParseError::NoError)
            Fail(QString("presets.json, byte %1: %2").arg(error.offset).arg(error.errorString()));
    }

    void Make(const QString& programFolder) const {
        TDatabasePresets database;
        database.DefaultSection = FSource["defaultSection"].toInt();
        const QJsonArray sections = FSource["sections"].toArray();
        for (int section = 0; section < sections.size(); ++section)
            FillSection(database, section, sections[section]);

        const QString folder = programFolder + "Presets/";
        for (const QString name : {"recent", "user", "find"})
            SaveIcon(folder + "icon_" + name + ".png", DrawIcon(name, {}, {}, kGroupIconSide));
        SaveIcon(programFolder + "Data/Media/Formats/MP4HD.png", DrawIcon("video", "#d9593d", "HD", kDeviceIconSide));

        TDatabasePresets former;
        former.LoadFromPath(folder, {});
        database.SaveToPath(folder, {});
        former.RemoveFiles(folder, database);
    }

private:
    QByteArray Read(const QString& name) const {
        const std::optional<QByteArray> content = ReadWholeFile(FSourceFolder + name);
        if (!content)
            Fail("Cannot read " + FSourceFolder + name);
        return *content;
    }

    QImage DrawIcon(const QString& shape, const QString& color, const QString& label, int side) const {
        QSvgRenderer drawing(
            Read("icons/" + shape + ".svg").replace("{color}", color.toUtf8()).replace("{label}", label.toUtf8()));
        QImage icon(side, side, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        drawing.render(&painter);
        return icon;
    }

    static void SaveIcon(const QString& fileName, const QImage& icon) {
        if (!CreatePathLevels(FolderOf(fileName)) || !WritePicture(fileName, icon, {.Alpha = true}))
            Fail("Cannot write " + fileName);
    }

    // The ingredients set the keys of a stored preset, so the real reader turns them into one.
    TPreset MixPreset(const QString& recipe) const {
        QVariantMap keys;
        for (const QString& name : recipe.split(' ')) {
            const QJsonValue ingredient = FSource["ingredients"][name];
            if (!ingredient.isObject())
                Fail("Unknown ingredient " + name);
            keys.insert(ingredient.toObject().toVariantMap());
        }
        TProjectFile file;
        TElementDocXML* root = file.AddElementXML("Recipe", nullptr);
        TElementDocXML* element = file.AddElementXML("Preset", root);
        for (const auto& [key, value] : keys.asKeyValueRange()) {
            if (value.typeId() == QMetaType::Bool)
                file.WriteBoolean(element, key, value.toBool());
            else
                file.WriteString(element, key, value.toString());
        }
        TPreset preset;
        preset.LoadFromXML(file, root, "Preset");
        return preset;
    }

    void FillGroup(TGroupDevices& group, const QJsonValue& source) const {
        const QString shape = source["shape"].toString();
        const QString color = source["color"].toString();
        group.IconImage = DrawIcon(shape, color, {}, kGroupIconSide);
        for (const QJsonValue entry : source["devices"].toArray()) {
            TDevicePresets device(&group);
            device.FullName = entry["name"].toString();
            device.ShortName = entry["short"].toString();
            device.IconImage = DrawIcon(shape, color, entry["label"].toString(), kDeviceIconSide);
            for (const QJsonValue recipe : entry["presets"].toArray())
                device.AddPreset(MixPreset(recipe.toString()));
            device.SetDefaultPreset(0);

            const TDevicePtr added = group.GetDevice(group.AddDevice(device.FullName));
            if (!added)
                Fail("Two devices are named " + device.FullName);
            added->CopyFrom(device);
        }
    }

    void FillSection(TDatabasePresets& database, int index, const QJsonValue& source) const {
        for (const QJsonValue entry : source["groups"].toArray()) {
            const int position = database.AddGroup(index, entry["name"].toString());
            if (position < 0)
                Fail("Cannot add the group " + entry["name"].toString());
            FillGroup(*database.GetSection(index)->GetGroup(position), entry);
        }
        TSectionGroups& section = *database.GetSection(index);
        section.DefaultGroup = source["defaultGroup"].toString();
        section.DefaultDevice = source["defaultDevice"].toString();
        if (!section.GetDefaultDevice())
            Fail("No default device " + section.DefaultDevice);
    }

    QString FSourceFolder;
    QJsonObject FSource;
};

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: make_presets SOURCE_FOLDER PROGRAM_FOLDER\n";
        return 2;
    }
    try {
        vidomir::TPresetsMaker(vidomir::WithSeparator(arguments[1])).Make(vidomir::WithSeparator(arguments[2]));
    } catch (const std::exception& error) {
        std::cerr << "make_presets: " << error.what() << '\n';
        return 1;
    }
}
