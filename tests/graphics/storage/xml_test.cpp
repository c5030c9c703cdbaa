#include "graphics/storage/xml.h"

#include <QLocale>

#include "graphics/storage/ini.h"
#include "graphics/view/view.h"
#include "tests/support/support.h"

namespace vidomir {
namespace {

using namespace test;

TEST(Xml, WritesOnlyWhatDiffersFromTheDefault) {
    QLocale::setDefault(QLocale(QLocale::Russian));
    TLvxXml xml;
    TLvxXmlNote root = *xml.Root();
    root.SetName("R");
    root.SetProperty("Same", true, true);
    root.SetProperty("Off", false, true);
    root.SetProperty("On", true, false);
    root.SetProperty("Color", QRgb{0xFF000000}, QRgb{0});
    root.SetProperty("Part", 0.1f, 0.0f);
    root.SetProperty("Location", TFloatRect{0, 0, 200, 100}, TFloatRect{0, 0, 100, 100});
    root.SetProperty("Cell", QRect(1, 0, 2, 5), QRect(0, 0, 5, 5));
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(xml.Bytes(),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              R"(<R Off="0" On="-1" Color="$FF000000" Part="0,1" Location.X2="200" Cell.X1="1" Cell.X2="3" />)"
              "\n");
    EXPECT_EQ(root.GetProperty("Cell", QRect(0, 0, 5, 5)), QRect(1, 0, 2, 5));
}

TEST(Xml, ReadsEveryFormAndFallsBackToTheDefault) {
    TLvxXml xml;
    ASSERT_TRUE(xml.Parse(R"(<R word="true" hex="$1F" comma="0,5" point="0.5" big="1e39" nan="nan" long="4278190335")"
                          R"( junk="x"/>)"));
    const TLvxXmlNote root = *xml.Root();
    EXPECT_TRUE(root.GetProperty("word", false) && root.GetProperty("hex", false) && root.GetProperty("junk", true));
    EXPECT_EQ(root.GetProperty("hex", 0), 31);
    EXPECT_EQ(root.GetProperty("long", 7), 7);
    EXPECT_EQ(root.GetProperty("long", QRgb{0}), 0xFF0000FF);
    EXPECT_EQ(root.GetProperty("comma", 0.0f) + root.GetProperty("point", 0.0f), 1);
    for (const char* name : {"big", "nan", "junk", "missing"})
        EXPECT_EQ(root.GetProperty(name, 3.0f), 3) << name;

    EXPECT_FALSE(xml.Parse("<R><Open></R>"));
    EXPECT_FALSE(xml.Root());
}

TEST(Xml, TextsKeepTheirLinesAndMarkup) {
    const QString text = " Привет\r\n<мир> & \"все\"\t";
    TLvxXml written;
    written.Root()->SetName("R");
    written.Root()->SetProperty("Text", text, QString());
    TLvxXml read;
    ASSERT_TRUE(read.Parse(written.Bytes()));
    EXPECT_EQ(read.Root()->GetProperty("Text", QString()), text);
}

TEST(Xml, ADocumentIsMeasuredBeforeItIsRead) {
    const auto view = Create<TLvxView>();
    EXPECT_FALSE(view->Load(PutSparseFile(NewFolder() + "Project.xml", "<TLvxView>", qint64{3} << 30)));
    EXPECT_LT(PeakMemoryMib(), 1024);
}

TEST(Ini, RoundTripsInOrderAndRefusesWhatItCannotHold) {
    const QString file = PutFile(NewFolder() + "a.ini", "x=0\r\n[Б]\r\n; note=1\r\nz = a=b \r\ny=\" pad \"\r\n[A]\r\n");
    const auto ini = Create<TLvxIni>();
    ASSERT_TRUE(ini->Load(file));
    EXPECT_EQ(ini->Find("Б")->Find("y")->Value, " pad ");
    EXPECT_EQ(ini->Find("a"), nullptr);
    ASSERT_TRUE(ini->Save(file));
    const QByteArray saved = "[Б]\nz=a=b\ny=\" pad \"\n[A]\n";
    EXPECT_EQ(FileContent(file), saved);

    ini->Find("Б")->Find("z")->Value = "two\nlines";
    EXPECT_FALSE(ini->Save(file));
    EXPECT_EQ(FileContent(file), saved);
    EXPECT_TRUE(ini->Load(file + ".missing"));
    EXPECT_EQ(ini->Sections().Count(), 0);
}

TEST(Ini, LanguageValuesAreTrimmedAndNeverCreated) {
    TLvxLang& language = Language();
    language.FileName = PutFile(NewFolder() + "ru.ini", "[Form]\nTitle=\nOk=Да\n");
    ASSERT_TRUE(language.Load());
    QString value = "kept";
    EXPECT_FALSE(language.GetValue("Form", "Title", value));
    EXPECT_FALSE(language.SetValue("Form", "New", "x"));
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(language.SetValue("Form", "Title", "\t Окно "));
    EXPECT_TRUE(language.Save() && language.Load() && language.GetValue("Form", "Title", value));
    EXPECT_EQ(value, "Окно");
}

}  // namespace
}  // namespace vidomir
