#include "graphics/storage/storable.h"

#include "graphics/storage/file_utils.h"
#include "graphics/storage/packed.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

// A template's page with hundreds of layers takes some hundred kilobytes.
constexpr qint64 kMaxDocumentBytes = 64 << 20;

}  // namespace

bool TLvxStorable::Load(const QString& fileName, TLvxPacked* pack) {
    const std::optional<QByteArray> bytes = ReadWholeFile(fileName, kMaxDocumentBytes);
    TLvxXml xml;
    return bytes && xml.Parse(*bytes) && LoadDocument(xml, pack);
}

bool TLvxStorable::Save(const QString& fileName, TLvxPacked* pack) const {
    TLvxXml xml;
    if (!SaveDocument(xml, pack))
        return false;
    if (pack)
        pack->AddFile(fileName, NameOf(fileName));
    CreateFolderPath(FolderOf(fileName));
    return TryWriteWholeFile(fileName, xml.Bytes());
}

bool TLvxStorable::LoadDocument(const TLvxXml& xml, TLvxPacked* pack) try {
    const std::optional<TLvxXmlNote> root = xml.Root();
    return root && LoadNote(*root, pack);
} catch (const std::exception&) {
    return false;
}

bool TLvxStorable::SaveDocument(TLvxXml& xml, TLvxPacked* pack) const try {
    std::optional<TLvxXmlNote> root = xml.Root();
    if (root)
        SaveNote(*root, pack);
    return root.has_value();
} catch (const std::exception&) {
    return false;
}

bool TLvxStorable::LoadNote(const TLvxXmlNote& note, TLvxPacked* pack) {
    if (note.Name() != NoteName())
        return false;
    LoadNoteProp(note, pack);
    return true;
}

void TLvxStorable::SaveNote(TLvxXmlNote& note, TLvxPacked* pack) const {
    note.SetName(NoteName());
    SaveNoteProp(note, pack);
}

bool TLvxStorable::LoadNoteChild(const TLvxXmlNote& parent, TLvxPacked* pack) {
    const std::optional<TLvxXmlNote> child = parent.FindNote(NoteName());
    return child && LoadNote(*child, pack);
}

void TLvxStorable::SaveNoteChild(TLvxXmlNote& parent, TLvxPacked* pack) const {
    TLvxXmlNote child = parent.CreateNote(NoteName());
    SaveNote(child, pack);
}

}  // namespace vidomir
