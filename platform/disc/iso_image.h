// DVD-Video images: ISO 9660 with a UDF bridge.
#pragma once

#include <QString>
#include <functional>
#include <stop_token>

namespace vidomir {

// Writes the folder's content as the root of the image. Throws on failure and when the token stops it; what
// the file then holds is of no use.
void WriteDvdImage(const QString& folder, const QString& imageFile, const QString& volumeId,
                   const std::stop_token& stop, const std::function<void(int percent)>& onProgress);

}  // namespace vidomir
