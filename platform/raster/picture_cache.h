// The pictures that several drawings of one file share: a picture is decoded once for each size that is asked
// for, and kept while room allows.
#pragma once

#include <QImage>
#include <vector>

namespace vidomir {

// As ReadPicture, and the same pixels for every caller that asks for that size, as long as the file stays as
// it was. Any thread may ask.
QImage CachedPicture(const QString& fileName, QSize wanted = {});
// As ReadPictureSize, read once for each state of the file.
QSize CachedPictureSize(const QString& fileName);

struct TPictureRequest {
    QString FileName;
    QSize Wanted;
};

// While one lives, CachedPicture() on its thread decodes nothing: a picture that is not ready yet is null,
// and the scope notes it, so that it can be decoded elsewhere and the drawing made again.
class TDeferredPictures {
public:
    TDeferredPictures();
    ~TDeferredPictures();
    TDeferredPictures(const TDeferredPictures&) = delete;
    TDeferredPictures& operator=(const TDeferredPictures&) = delete;

    // Each once.
    std::vector<TPictureRequest> Requests() const { return FRequests; }
    void Note(const TPictureRequest& request);

private:
    TDeferredPictures* FOuter;
    std::vector<TPictureRequest> FRequests;
};

// Into the cache, for the drawing that follows.
void DecodePictures(const std::vector<TPictureRequest>& requests);

}  // namespace vidomir
