/*
 * Finds the app's pictures by name through the shared ImageLibrary, and blurs or greys whole
 * images. It also shortens the next start: the pictures drawn up to the first paint are noted in a
 * file, and drawStartPicturesAhead() hands those notes to the library on the following run.
 * readNotes() and notesOf() are the two directions of that file format and must change together.
 * The blur and the grey conversion use no library state and leave their input unchanged.
 */
#include "platform/ui/Images.h"

#include "platform/core/Environment.h"
#include "platform/system/Files.h"
#include "platform/ui/Window.h"
#include "platform/ui/images/ImageLibrary.h"

namespace ui {
namespace {

// The notes of a first paint: a line "WIDTH HEIGHT NAME" for each picture, sizes in device pixels.
constexpr qint64 largestNotes = 16 * 1024;
constexpr int mostNotedPictures = 64;
constexpr int largestNotedSide = 2048;
constexpr qint64 mostNotedPixels = 4'000'000;

// A malformed or oversized line is skipped, while reaching a limit on the whole ends the reading
// and keeps what was gathered so far.
QList<ImageLibrary::Drawing> readNotes(const QByteArray &notes)
{
    QList<ImageLibrary::Drawing> drawings;
    qint64 pixelsInAll = 0;
    for (const QByteArray &line : notes.split('\n')) {
        const qsizetype afterWidth = line.indexOf(' ');
        // The name is all that follows the second space, so it may hold spaces itself: "120 80 big
        // cart" gives 120 x 80 and "big cart".
        const qsizetype afterHeight = line.indexOf(' ', afterWidth + 1);
        if (drawings.size() == mostNotedPictures)
            break;
        // This also drops the empty piece after the final line break.
        if (afterWidth < 0 || afterHeight < 0)
            continue;
        bool wide = false;
        bool high = false;
        const QSize pixels(line.first(afterWidth).toInt(&wide),
                           line.sliced(afterWidth + 1, afterHeight - afterWidth - 1).toInt(&high));
        if (!wide || !high || pixels.isEmpty() ||
            std::max(pixels.width(), pixels.height()) > largestNotedSide)
            continue;
        pixelsInAll += qint64(pixels.width()) * pixels.height();
        // The picture that exceeds the sum is left out. Four of 1000 x 1000 come to exactly the
        // limit and are kept; a fifth ends the reading.
        if (pixelsInAll > mostNotedPixels)
            break;
        drawings.append({QString::fromUtf8(line.sliced(afterHeight + 1)), pixels});
    }
    return drawings;
}

QByteArray notesOf(const QList<ImageLibrary::Drawing> &drawings)
{
    QByteArray notes;
    for (const auto &[name, pixels] : drawings)
        notes += QByteArray::number(pixels.width()) + ' ' + QByteArray::number(pixels.height()) + ' ' +
                 name.toUtf8() + '\n';
    return notes;
}

// Averages each pixel with those up to `reach` to its left and right, and turns rows into columns.
QImage blurRowsAndTranspose(const QImage &source, int reach)
{
    // Swapping the axes lets the same row code blur the columns on the next call. Pixels must be
    // four bytes wide, as the channels are addressed by byte.
    QImage result(source.size().transposed(), source.format());
    const int last = source.width() - 1;
    uchar *const bits = result.bits();
    for (int y = 0; y < source.height(); ++y) {
        const uchar *row = source.constScanLine(y);
        for (int channel = 0; channel < 4; ++channel) {
            // Beyond either end the edge pixel is repeated, so the borders do not darken.
            const auto at = [&](int x) { return int(row[std::clamp(x, 0, last) * 4 + channel]); };
            int sum = 0;
            for (int x = -reach; x <= reach; ++x)
                sum += at(x);
            for (int x = 0; x <= last; ++x) {
                bits[x * result.bytesPerLine() + y * 4 + channel] = uchar(sum / (2 * reach + 1));
                // The window slides by adding the value that enters and taking off the one that
                // leaves, so the cost per pixel does not grow with `reach`. For 10, 20, 60 and
                // reach 1 the sums are 40, 90 and 140, which give 13, 30 and 46.
                sum += at(x + reach + 1) - at(x - reach);
            }
        }
    }
    return result;
}

} // namespace

QPixmap image(const QString &name)
{
    return image(name, imageSize(name));
}

QPixmap image(const QString &name, QSizeF size)
{
    // An empty name gives a null pixmap without asking the library.
    return name.isEmpty() ? QPixmap() : shared<ImageLibrary>().pixmap(name, size);
}

QSizeF imageSize(const QString &name)
{
    const ImageRecipe *recipe = name.isEmpty() ? nullptr : shared<ImageLibrary>().recipe(name);
    // An empty or unknown name has the size 0 x 0, not an invalid one.
    return recipe ? recipe->size : QSizeF(0, 0);
}

void drawStartPicturesAhead(const QString &file)
{
    shared<Background>(); // Made first, so that it ends after the library and runs nothing left for it.
    ImageLibrary &library = shared<ImageLibrary>();
    // A file that cannot be read counts as empty notes, so nothing is drawn ahead and the first
    // paint's notes are written if there are any.
    const QByteArray known = files::read(file, largestNotes).value_or(QByteArray());
    library.drawAhead(readNotes(known));
    library.startNoting();
    // The callback runs after this function has returned, hence the copies of `file` and `known`.
    keyWindow().afterFirstPaint({app(), [&library, file, known] {
                                     const QByteArray notes = notesOf(library.stopNoting());
                                     // The comparison is by bytes, so the same pictures in another
                                     // order count as a change. A start that draws as the last one
                                     // did writes nothing.
                                     if (notes != known)
                                         files::write(file, notes);
                                 }});
}

bool hasImage(const QString &name)
{
    return shared<ImageLibrary>().contains(name);
}

QStringList unknownImageNames()
{
    // Looks for a library that was already made and does not create one just to report that
    // nothing is unknown.
    const ImageLibrary *library = app()->existing<ImageLibrary>();
    return library ? library->unknownNames() : QStringList();
}

// Three box blurs come close to a Gaussian one, and a wide one loses nothing on a reduced copy.
QImage blurred(const QImage &image, double radius)
{
    // The radius is in points and the work is done in device pixels. Below one pixel the image is
    // returned as it is.
    const double pixels = radius * image.devicePixelRatio();
    if (image.isNull() || pixels < 1)
        return image;
    // The reduction keeps the reach at 3 or less: a radius of 12 at ratio 2 is 24 pixels, so the
    // copy is 8 times smaller and the reach is 24 / 8 = 3.
    const double reduction = std::max(1.0, pixels / 3);
    // A thin image could shrink to a side of zero, hence the minimum of 1 x 1. Premultiplied
    // colours keep transparent pixels from tinting their neighbours in the average.
    QImage small = image
                       .scaled((image.size() / reduction).expandedTo({1, 1}), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Six passes are three blurs in each direction. The number must stay even, or the result would
    // be left transposed.
    for (int pass = 0; pass < 6; ++pass)
        small = blurRowsAndTranspose(small, qRound(pixels / reduction));
    QImage result = small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The passes build new images with a ratio of 1, so the ratio has to be set again for the
    // result to keep its size in points.
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

QImage grayscale(const QImage &image)
{
    if (image.isNull())
        return image;
    // The result may still share its data with the input here; the non-const scanLine() detaches
    // it before anything is written.
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        auto *pixel = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb each = pixel[x];
            // The weights add up to 1, so the grey does not exceed the alpha and the pixel stays
            // valid as a premultiplied one. Fractions are cut off: opaque pure red gives 76.5 and
            // becomes 76.
            const int grey = int(0.3 * qRed(each) + 0.59 * qGreen(each) + 0.11 * qBlue(each));
            pixel[x] = qRgba(grey, grey, grey, qAlpha(each));
        }
    }
    return result;
}

} // namespace ui
