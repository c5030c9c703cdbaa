// The template container: several named files in one, guarded by a size and a CRC-32.
#pragma once

#include "graphics/model/object_list.h"

class QDataStream;

namespace vidomir {

// A block with no payload.
class TLvxPackedBlock : public TLvxObject {
    LVX_CLASS(TLvxPackedBlock, TLvxObject);

public:
    static constexpr quint32 kType = 0;

    // Both throw on failure. UnPack starts after the block's type.
    void Pack(QDataStream& stream) const;
    void UnPack(QDataStream& stream);

protected:
    virtual quint32 BlockType() const { return kType; }
    virtual void BlockPack(QDataStream& /*stream*/) const {}
    virtual void BlockUnPack(QDataStream& /*stream*/) {}
};

class TLvxPackedBlockFile : public TLvxPackedBlock {
    LVX_CLASS(TLvxPackedBlockFile, TLvxPackedBlock);

public:
    static constexpr quint32 kType = 0x80000001;

    // The file to pack; after unpacking, the stored name.
    const QString& SrcName() const { return mSrcName; }
    // The name inside the container.
    const QString& DstName() const { return mDstName; }

protected:
    quint32 BlockType() const override { return kType; }
    void BlockPack(QDataStream& stream) const override;
    void BlockUnPack(QDataStream& stream) override;

private:
    friend class TLvxPacked;

    QString mSrcName;
    QString mDstName;
    // Where the file's bytes lie in the container that was read.
    qint64 mDataOffset = 0;
    quint32 mDataSize = 0;
};

class TLvxPacked : public TLvxObjectList {
    LVX_CLASS(TLvxPacked, TLvxObjectList);

public:
    // Does nothing when the pack has a block for that source already.
    void AddFile(const QString& srcName, const QString& dstName);
    bool FindBlockFile(const QString& srcName) const;
    bool FindBlockFile(const QString& srcName, const QString& dstName) const;

    // An existing file is replaced only by a complete one. A missing source is stored as an empty file.
    bool Pack(const QString& fileName);
    // Extracts nothing from a container that is damaged or names a file outside the folder. A file that cannot be
    // created there is left out, and the answer is still True.
    bool UnPack(const QString& fileName, const QString& outPath);

    // As last written or read.
    quint32 FileSize() const { return mFileSize; }
    quint32 Crc() const { return mCrc; }

private:
    std::vector<const TLvxPackedBlockFile*> ReadBlocks(QDataStream& stream);

    quint32 mFileSize = 0;
    quint32 mCrc = 0;
};

}  // namespace vidomir
