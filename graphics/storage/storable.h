// The load and save chain: an object is an element named after its class, with its parts and items as children.
#pragma once

#include "graphics/storage/xml.h"

namespace vidomir {

class TLvxPacked;

// Reads and parses a stored document; False when it is missing, too large for one or no XML.
bool ReadXmlFile(const QString& fileName, TLvxXml& xml);

// The storage of TLvxObject4 and TLvxObjectList2. A pack, where one is given, collects the files that the
// document refers to. The file and document operations never throw.
class TLvxStorable {
public:
    virtual ~TLvxStorable() = default;

    virtual bool Load(const QString& fileName, TLvxPacked* pack = nullptr);
    // Creates missing folders, and replaces an existing file only by a complete one.
    virtual bool Save(const QString& fileName, TLvxPacked* pack = nullptr) const;
    bool LoadDocument(const TLvxXml& xml, TLvxPacked* pack = nullptr);
    bool SaveDocument(TLvxXml& xml, TLvxPacked* pack = nullptr) const;

    // False, with nothing changed, when the element is named after another class.
    virtual bool LoadNote(const TLvxXmlNote& note, TLvxPacked* pack);
    void SaveNote(TLvxXmlNote& note, TLvxPacked* pack) const;
    // This object as a child of `parent`. Without such a child it stays as it is.
    bool LoadNoteChild(const TLvxXmlNote& parent, TLvxPacked* pack);
    void SaveNoteChild(TLvxXmlNote& parent, TLvxPacked* pack) const;

protected:
    // May throw to make the load fail.
    virtual void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) = 0;
    virtual void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const = 0;

private:
    virtual QString NoteName() const = 0;
};

}  // namespace vidomir
