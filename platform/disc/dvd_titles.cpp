#include "platform/disc/dvd_titles.h"

#include <QFile>
#include <map>
#include <set>
#include <span>

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include "platform/system/c_handle.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

using TReader = THandle<dvd_reader_t, DVDClose>;
using TIfo = THandle<ifo_handle_t, ifoClose>;

// Damage is reported through the results.
constexpr dvd_logger_cb kSilentLogger{[](void*, dvd_logger_level_t, const char*, va_list) {}};

int FromBcd(int value) {
    return (value >> 4) * 10 + (value & 0x0F);
}

// The two top bits of the frame count name the rate. NTSC time codes count 30 frames to the second.
double Seconds(const dvd_time_t& time) {
    const double rate = time.frame_u >> 6 == 1 ? 25 : 30;
    return FromBcd(time.hour) * 3600 + FromBcd(time.minute) * 60 + FromBcd(time.second) +
           FromBcd(time.frame_u & 0x3F) / rate;
}

int AudioStreamId(const audio_attr_t& attributes, const pgc_t& chain) {
    // By coding mode: AC3, unused, MPEG-1, MPEG-2, LPCM, unused, DTS, unused.
    constexpr int kFirstIds[] = {0x80, 0, 0xC0, 0xC0, 0xA0, 0, 0x88, 0};
    return kFirstIds[attributes.audio_format] + (chain.audio_control[0] >> 8 & 7);
}

// The program chains that the title's chapters lie in; none when an index points outside its table.
std::set<const pgc_t*> ChainsOf(const ifo_handle_t& titleSet, const ttu_t& chapters) {
    std::set<const pgc_t*> chains;
    for (int chapter = 0; chapter < chapters.nr_of_ptts; ++chapter) {
        const int number = chapters.ptt[chapter].pgcn;
        if (number < 1 || number > titleSet.vts_pgcit->nr_of_pgci_srp || !titleSet.vts_pgcit->pgci_srp[number - 1].pgc)
            return {};
        chains.insert(titleSet.vts_pgcit->pgci_srp[number - 1].pgc);
    }
    return chains;
}

std::optional<TDVDTitleDescription> ReadDVDTitle(const ifo_handle_t* titleSet, int number) {
    if (!titleSet || !titleSet->vtsi_mat || !titleSet->vts_ptt_srpt || !titleSet->vts_pgcit || number < 1 ||
        number > titleSet->vts_ptt_srpt->nr_of_srpts)
        return std::nullopt;
    const ttu_t& chapters = titleSet->vts_ptt_srpt->title[number - 1];
    const std::set<const pgc_t*> chains = ChainsOf(*titleSet, chapters);
    if (chains.empty())
        return std::nullopt;

    TDVDTitleDescription description{.AudioTrackCount = titleSet->vtsi_mat->nr_of_vts_audio_streams,
                                     .ChapterCount = chapters.nr_of_ptts};
    for (const pgc_t* chain : chains)
        description.DurationSeconds += Seconds(chain->playback_time);
    if (description.AudioTrackCount > 0) {
        const pgc_t& first = *titleSet->vts_pgcit->pgci_srp[chapters.ptt[0].pgcn - 1].pgc;
        description.FirstAudioId = AudioStreamId(titleSet->vtsi_mat->vts_audio_attr[0], first);
    }
    return description;
}

}  // namespace

std::vector<std::optional<TDVDTitleDescription>> EnumDVDTitles(const QString& folder) {
    if (!FolderExists(folder) && !FileExists(folder))
        return {};
    const TReader reader(DVDOpen2(nullptr, &kSilentLogger, QFile::encodeName(folder).constData()));
    const TIfo manager(reader ? ifoOpen(reader.get(), 0) : nullptr);
    if (!manager || !manager->tt_srpt)
        return {};

    std::map<int, TIfo> titleSets;
    std::vector<std::optional<TDVDTitleDescription>> titles;
    for (const title_info_t& title : std::span(manager->tt_srpt->title, manager->tt_srpt->nr_of_srpts)) {
        const auto [titleSet, isNew] = titleSets.try_emplace(title.title_set_nr);
        if (isNew)
            titleSet->second.reset(ifoOpen(reader.get(), title.title_set_nr));
        titles.push_back(ReadDVDTitle(titleSet->second.get(), title.vts_ttn));
    }
    return titles;
}

}  // namespace vidomir
