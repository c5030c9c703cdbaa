#include "graphics/storage/packed.h"

#include <QDataStream>
#include <QFile>

#include "graphics/storage/crc_stream.h"
#include "graphics/storage/file_utils.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

constexpr quint32 kVersion = 0x00010000;
// Of the file (version, size, CRC) and of a block (type, payload offset, size) alike.
constexpr qint64 kHeaderSize = 12;
constexpr qint64 kFieldSize = 4;
// Far beyond any template, and few enough to be read at once.
constexpr int kMaxBlocks = 4096;

void Require(bool condition) {
    if (!condition)
        Fail("The template container cannot be read or written");
}

quint32 Field(qint64 value) {
    Require(std::in_range<quint32>(value));
    return static_cast<quint32>(value);
}

quint32 ReadField(QDataStream& stream) {
    quint32 value = 0;
    Require((stream >> value).status() == QDataStream::Ok);
    return value;
}

void CopyBytes(QIODevice& from, QIODevice& to, qint64 count) {
    QByteArray piece(std::min(count, kStreamPiece), Qt::Uninitialized);
    while (count > 0) {
        const qint64 read = from.read(piece.data(), std::min(count, kStreamPiece));
        Require(read > 0 && to.write(piece.constData(), read) == read);
        count -= read;
    }
}

// Writes the file in one step, creating its folders.
void ReplaceFile(const QString& fileName, const std::function<void(QFile&)>& write) {
    CreateFolderPath(FolderOf(fileName));
    TPendingFile pending(fileName);
    QFile file(pending.Path());
    Require(file.open(QIODevice::ReadWrite));
    write(file);
    Require(file.flush());
    file.close();
    pending.Commit();
}

}  // namespace

void TLvxPackedBlock::Pack(QDataStream& stream) const {
    QIODevice& file = *stream.device();
    const qint64 payload = file.pos() + kHeaderSize;
    stream << BlockType() << Field(payload) << quint32{0};
    BlockPack(stream);
    const qint64 end = file.pos();
    // The size counts its own field.
    Require(file.seek(payload - kFieldSize));
    stream << Field(end - payload + kFieldSize);
    Require(file.seek(end));
}

void TLvxPackedBlock::UnPack(QDataStream& stream) {
    // Blocks follow one another, so neither the offset nor the size is needed to find the next.
    ReadField(stream);
    ReadField(stream);
    BlockUnPack(stream);
}

void TLvxPackedBlockFile::BlockPack(QDataStream& stream) const {
    stream << Field(mDstName.size());
    for (const QChar unit : mDstName)
        stream << quint16{unit.unicode()};
    QFile source(mSrcName);
    const qint64 size = FileExists(mSrcName) ? source.size() : 0;
    Require(size == 0 || source.open(QIODevice::ReadOnly));
    stream << Field(size);
    CopyBytes(source, *stream.device(), size);
}

void TLvxPackedBlockFile::BlockUnPack(QDataStream& stream) {
    QIODevice& file = *stream.device();
    const qint64 length = ReadField(stream);
    Require(2 * length <= file.bytesAvailable());
    mSrcName.resize(length);
    for (QChar& unit : mSrcName)
        stream >> unit;
    mDstName = mSrcName;
    mDataSize = ReadField(stream);
    mDataOffset = file.pos();
    Require(mDataSize <= file.bytesAvailable() && file.seek(mDataOffset + mDataSize));
}

void TLvxPacked::AddFile(const QString& srcName, const QString& dstName) {
    if (FindBlockFile(srcName))
        return;
    auto& block = CreateItem<TLvxPackedBlockFile>(*this);
    block.mSrcName = srcName;
    block.mDstName = dstName;
}

bool TLvxPacked::FindBlockFile(const QString& srcName) const {
    return std::ranges::count(ItemsOf<TLvxPackedBlockFile>(), srcName, &TLvxPackedBlockFile::SrcName) > 0;
}

bool TLvxPacked::FindBlockFile(const QString& srcName, const QString& dstName) const {
    return std::ranges::any_of(ItemsOf<TLvxPackedBlockFile>(), [&](const TLvxPackedBlockFile* block) {
        return block->SrcName() == srcName && block->DstName() == dstName;
    });
}

bool TLvxPacked::Pack(const QString& fileName) try {
    ReplaceFile(fileName, [&](QFile& file) {
        QDataStream stream(&file);
        stream.setByteOrder(QDataStream::LittleEndian);
        stream << kVersion << quint32{0} << quint32{0};
        for (const TLvxPackedBlock* block : ItemsOf<TLvxPackedBlock>())
            block->Pack(stream);
        mFileSize = Field(file.pos());
        Require(file.seek(kHeaderSize));
        mCrc = Crc32Stream(file);
        Require(file.seek(kFieldSize));
        stream << mFileSize << mCrc;
        Require(stream.status() == QDataStream::Ok);
    });
    return true;
} catch (const std::exception&) {
    return false;
}

std::vector<const TLvxPackedBlockFile*> TLvxPacked::ReadBlocks(QDataStream& stream) {
    std::vector<const TLvxPackedBlockFile*> files;
    while (!stream.atEnd()) {
        const quint32 type = ReadField(stream);
        if (type == TLvxPackedBlockFile::kType) {
            auto& block = CreateItem<TLvxPackedBlockFile>(*this);
            block.UnPack(stream);
            files.push_back(&block);
        } else if (type == TLvxPackedBlock::kType) {
            CreateItem<TLvxPackedBlock>(*this).UnPack(stream);
        } else {
            break;
        }
        Require(Count() <= kMaxBlocks);
    }
    return files;
}

bool TLvxPacked::UnPack(const QString& fileName, const QString& outPath) try {
    CreateFolderPath(outPath);
    QFile file(fileName);
    Require(FolderExists(outPath) && FileExists(fileName) && file.open(QIODevice::ReadOnly));
    QDataStream stream(&file);
    stream.setByteOrder(QDataStream::LittleEndian);
    ReadField(stream);  // There has been only one version.
    mFileSize = ReadField(stream);
    mCrc = ReadField(stream);
    Require(mFileSize == file.size() && mCrc == Crc32Stream(file) && file.seek(kHeaderSize));

    const std::vector<const TLvxPackedBlockFile*> blocks = ReadBlocks(stream);
    for (const TLvxPackedBlockFile* block : blocks)
        Require(PathInside(outPath, block->DstName()).has_value());
    for (const TLvxPackedBlockFile* block : blocks) {
        // The container is sound, so a file that cannot be made here is left out and the others still come.
        try {
            Require(file.seek(block->mDataOffset));
            ReplaceFile(*PathInside(outPath, block->DstName()),
                        [&](QFile& target) { CopyBytes(file, target, block->mDataSize); });
        } catch (const std::exception&) {
            continue;
        }
    }
    return true;
} catch (const std::exception&) {
    return false;
}

}  // namespace vidomir
