/*
 * Writes still and animated GIF files from Qt images. Both public functions call write, which
 * converts the frames, builds one palette from all of them, and then sends header, loop block and
 * frames to giflib in the order the format needs. Pixels with alpha below 128 become one
 * transparent index just past the opaque colours; buildPalette and write must use the same limit.
 */
#include "gifwriter.h"

#include <gif_lib.h>

#include <QFile>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>

namespace worldgen {

namespace {

struct Palette {
    std::vector<QRgb> colours; // opaque colours; index colours.size() is transparent
    std::unordered_map<QRgb, int> cache;

    int nearest(QRgb c) {
        const QRgb key = c | 0xFF000000u;
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
        int best = 0;
        long bestD = -1;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const long dr = qRed(colours[i]) - qRed(c);
            const long dg = qGreen(colours[i]) - qGreen(c);
            const long db = qBlue(colours[i]) - qBlue(c);
            // A weighted squared distance: being 10 off costs 400 in green, 300 in red and 200 in
            // blue. On a tie the lower index stays, which is the more frequent colour.
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestD < 0 || d < bestD) {
                bestD = d;
                best = static_cast<int>(i);
            }
        }
        cache.emplace(key, best);
        return best;
    }
};

// A shared palette for all frames: the 255 most frequent colours after reducing
// to 5 bits per channel, each represented by the mean of its members.
Palette buildPalette(const std::vector<QImage>& frames) {
    struct Acc {
        long n = 0, r = 0, g = 0, b = 0;
    };
    std::unordered_map<int, Acc> buckets;
    for (const QImage& img : frames)
        for (int y = 0; y < img.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = line[x];
                if (qAlpha(c) < 128)
                    continue;
                // Five bits per channel make a 15-bit key: red 200, green 100 and blue 50 become
                // 25, 12 and 6, giving 25 * 1024 + 12 * 32 + 6 = 25990.
                const int key = (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3);
                Acc& a = buckets[key];
                ++a.n;
                a.r += qRed(c);
                a.g += qGreen(c);
                a.b += qBlue(c);
            }
        }
    std::vector<Acc> all;
    all.reserve(buckets.size());
    for (auto& [k, a] : buckets)
        all.push_back(a);
    // The map's iteration order is unspecified, so equal counts are ordered by their channel sums
    // to keep the palette repeatable.
    std::sort(all.begin(), all.end(), [](const Acc& x, const Acc& y) {
        if (x.n != y.n)
            return x.n > y.n;
        return std::tie(x.r, x.g, x.b) < std::tie(y.r, y.g, y.b);
    });
    Palette p;
    // The limit is 255 because a GIF colour table holds at most 256 entries and one goes to
    // transparency.
    for (std::size_t i = 0; i < all.size() && i < 255; ++i)
        p.colours.push_back(qRgb(static_cast<int>(all[i].r / all[i].n),
                                 static_cast<int>(all[i].g / all[i].n),
                                 static_cast<int>(all[i].b / all[i].n)));
    // With no opaque pixel at all, black keeps the palette from being empty and the transparent
    // index becomes 1.
    if (p.colours.empty())
        p.colours.push_back(qRgb(0, 0, 0));
    return p;
}

void check(int ok, int err, const QString& path) {
    if (ok == GIF_ERROR)
        throw std::runtime_error(("GIF " + path + ": " + GifErrorString(err)).toStdString());
}

void write(const QString& path, const std::vector<QImage>& input, int delayCs) {
    std::vector<QImage> frames;
    for (const QImage& f : input)
        frames.push_back(f.convertToFormat(QImage::Format_ARGB32));
    Palette pal = buildPalette(frames);
    const int transparent = static_cast<int>(pal.colours.size());
    // The table size must be a power of two that also covers the transparent index: 4 colours need
    // 5 entries, so 3 bits and a table of 8.
    int bits = 1;
    while ((1 << bits) < transparent + 1)
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < transparent ? pal.colours[static_cast<std::size_t>(i)] : qRgb(0, 0, 0);
        map->Colors[i] =
            GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                         static_cast<GifByteType>(qBlue(c))};
    }
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &err);
    if (gif == nullptr) {
        GifFreeMapObject(map);
        check(GIF_ERROR, err, path);
    }
    // Extension blocks belong to GIF89a, and the version must be set before EGifPutScreenDesc,
    // which writes the header.
    EGifSetGifVersion(gif, true);
    // The first frame's size serves for the whole file, so there must be at least one frame and
    // the frames must share that size.
    const int w = frames[0].width();
    const int h = frames[0].height();
    check(EGifPutScreenDesc(gif, w, h, bits, 0, map), gif->Error, path);
    if (frames.size() > 1) {
        const unsigned char netscape[] = "NETSCAPE2.0";
        // Sub-block 1 followed by a 16-bit loop count, where 0 means repeat forever. The length 11
        // below leaves out the zero byte that ends netscape.
        const unsigned char loop[] = {1, 0, 0};
        check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif->Error, path);
        check(EGifPutExtensionBlock(gif, 11, netscape), gif->Error, path);
        check(EGifPutExtensionBlock(gif, 3, loop), gif->Error, path);
        check(EGifPutExtensionTrailer(gif), gif->Error, path);
    }
    std::vector<GifPixelType> row(static_cast<std::size_t>(w));
    for (const QImage& f : frames) {
        GraphicsControlBlock gcb{};
        // Clearing each frame after its time keeps it from showing through the transparent pixels
        // of the next one.
        gcb.DisposalMode = DISPOSE_BACKGROUND;
        gcb.UserInputFlag = false;
        gcb.DelayTime = frames.size() > 1 ? delayCs : 0;
        gcb.TransparentColor = transparent;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext), gif->Error, path);
        check(EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr), gif->Error, path);
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < w; ++x)
                row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(
                    qAlpha(line[x]) < 128 ? transparent : pal.nearest(line[x]));
            check(EGifPutLine(gif, row.data(), w), gif->Error, path);
        }
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &err) == GIF_ERROR)
        check(GIF_ERROR, err, path);
    // giflib creates its files readable by the owner only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
}

} // namespace

void writeGif(const QString& path, const QImage& image) {
    write(path, {image}, 0);
}

// A list with a single frame is written as a still picture: no loop block, and delayCs is ignored.
void writeAnimatedGif(const QString& path, const std::vector<QImage>& frames, int delayCs) {
    write(path, frames, delayCs);
}

} // namespace worldgen
