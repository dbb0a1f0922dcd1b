#include "core/DesignFile.h"

#include "core/CardDesign.h"
#include "core/JpegEncoder.h"
#include "core/NumberText.h"
#include "core/ObjectBlocks.h"
#include "core/PictureBlocks.h"
#include "core/SaveFile.h"
#include "core/Utf8Text.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr quint32 kFieldCount = 12;
constexpr qsizetype kMaxStringBytes = 255;
// A file claiming more text objects than this is refused before any is read:
// a card holds a few dozen, and a count of empty four-byte records could
// otherwise make a small file take a hundred times its size in memory.
constexpr quint32 kMaxTextObjects = 10000;
// Quality for a background that has no JPEG bytes of its own to keep: with
// the colour at full resolution, a photograph reads back at 50 dB PSNR or more.
constexpr int kBackgroundJpegQuality = 100;

// Tagged blocks after the QSL number: a four-byte tag, the length of the
// block's data and the data. Readers that stop at the QSL number never see
// them; this reader skips the tags it does not know.
constexpr char kSizeTag[4] = {'S', 'I', 'Z', 'E'};
// Width and height in micrometres, and the unit they are shown in.
constexpr quint32 kSizeBlockLength = 9;
constexpr char kBlankTag[4] = {'B', 'L', 'N', 'K'};
// Dots per inch and the fill colour.
constexpr quint32 kBlankBlockLength = 8;
constexpr char kFieldStyleTag[4] = {'F', 'L', 'D', 'S'};
// The date format and the slashed zero.
constexpr quint32 kFieldStyleBlockLength = 2;

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// ---- writing ---------------------------------------------------------------

void putUInt32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putString(QByteArray &out, const QString &text)
{
    const QByteArray bytes = utf8Prefix(text, kMaxStringBytes);
    out.append(static_cast<char>(bytes.size()));
    out.append(bytes);
}

QByteArray encodeBackground(const QImage &picture)
{
    QImage opaque = picture;
    if (picture.hasAlphaChannel()) {
        // JPEG has no transparency: put the picture on white first.
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    return JpegEncoder::encode(opaque, kBackgroundJpegQuality);
}

// ---- reading ---------------------------------------------------------------

// Reads the format from a device without ever reading past its end or
// allocating more than the bytes that are actually there.
class DesignReader
{
public:
    explicit DesignReader(QIODevice &device)
        : m_device(device)
    {
    }

    bool readUInt32(quint32 &value)
    {
        char bytes[4];
        if (m_device.read(bytes, 4) != 4)
            return false;
        value = qFromLittleEndian<quint32>(bytes);
        return true;
    }

    bool readBytes(quint32 count, QByteArray &bytes)
    {
        if (static_cast<qint64>(count) > remaining())
            return false;
        bytes = m_device.read(count);
        return bytes.size() == static_cast<qsizetype>(count);
    }

    bool readString(QString &text)
    {
        char length = 0;
        if (!m_device.getChar(&length))
            return false;
        QByteArray bytes;
        if (!readBytes(static_cast<unsigned char>(length), bytes))
            return false;
        text = QString::fromUtf8(bytes);
        return true;
    }

    bool skip(quint32 count)
    {
        if (static_cast<qint64>(count) > remaining())
            return false;
        return m_device.skip(count) == static_cast<qint64>(count);
    }

    bool atEnd() const { return remaining() <= 0; }

    // All the bytes left.
    void readRest(QByteArray &bytes) { bytes = m_device.read(std::max<qint64>(remaining(), 0)); }

private:
    qint64 remaining() const
    {
        if (m_device.isSequential())
            return m_device.bytesAvailable();
        return m_device.size() - m_device.pos();
    }

    QIODevice &m_device;
};

void setField(TextObjectClass &object, quint32 position, const QString &value)
{
    switch (position) {
    case 1: object.name = value; return;
    case 2: object.text = value; return;
    case 3: object.font = value; return;
    }
    const qint64 number = leadingNumber(value);
    switch (position) {
    case 4: object.textRed = number; break;
    case 5: object.textGreen = number; break;
    case 6: object.textBlue = number; break;
    case 7: object.textBold = number; break;
    case 8: object.textItalic = number; break;
    case 9: object.textSize = number; break;
    case 10: object.textUnderline = number; break;
    case 11: object.xPos = number; break;
    case 12: object.yPos = number; break;
    default: break; // fields a later version may add: read and dropped
    }
}

// A reader of a background's JPEG bytes, turning the picture as its
// orientation says.
struct BackgroundReader
{
    explicit BackgroundReader(const QByteArray &data)
    {
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat("jpeg");
        reader.setAutoTransform(true);
    }

    QBuffer buffer;
    QImageReader reader;
};

bool decodeBackground(const QByteArray &data, CardDesign &design)
{
    BackgroundReader background(data);
    QImageReader &reader = background.reader;
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    // Keep the file's bytes only when they decode to exactly this picture.
    const bool unchanged = reader.transformation() == QImageIOHandler::TransformationNone;
    design.setBackground(picture, unchanged ? data : QByteArray());
    return true;
}

// Whether data decode as decodeBackground() would decode them, without
// making the picture: the JPEG is decoded at an eighth of its size, which
// reads every coded byte as the full decode does. The picture that the full
// decode would make must also fit the allocation limit. Sets size to the
// size of that picture.
bool checkBackground(const QByteArray &data, QSize &size)
{
    BackgroundReader background(data);
    QImageReader &reader = background.reader;
    const QSize stored = reader.size();
    if (stored.isEmpty())
        return false;
    const qint64 bytes = qint64(stored.width()) * stored.height()
        * std::max(1, QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel() / 8);
    if (QImageReader::allocationLimit() > 0 && bytes > qint64(QImageReader::allocationLimit()) * 1024 * 1024)
        return false;
    reader.setScaledSize(QSize(std::max(1, stored.width() / 8), std::max(1, stored.height() / 8)));
    if (reader.read().isNull())
        return false;
    size = reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
    return true;
}

bool readBackground(const QByteArray &data, CardDesign &design, PictureReading reading, QSize &size)
{
    if (reading == PictureReading::CheckOnly) {
        if (!checkBackground(data, size))
            return false;
        design.backgroundJpegData = data;
        return true;
    }
    if (!decodeBackground(data, design))
        return false;
    size = design.backgroundImage.size();
    return true;
}

// The card size from a SIZE block's data; nothing when the values are out of
// range (the design then prints at the standard size).
std::optional<CardSize> parseCardSize(const QByteArray &data)
{
    if (data.size() < static_cast<qsizetype>(kSizeBlockLength))
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 width = qFromLittleEndian<quint32>(bytes);
    const quint32 height = qFromLittleEndian<quint32>(bytes + 4);
    const quint8 unit = bytes[8];
    if (width > static_cast<quint32>(CardSize::kMaxMicrometres)
        || height > static_cast<quint32>(CardSize::kMaxMicrometres) || unit > 1)
        return std::nullopt;
    const CardSize size{static_cast<qint32>(width), static_cast<qint32>(height), static_cast<CardSize::Unit>(unit)};
    return size.isValid() ? std::optional<CardSize>(size) : std::nullopt;
}

std::optional<BlankStock> parseBlankStock(const QByteArray &data)
{
    if (data.size() < static_cast<qsizetype>(kBlankBlockLength))
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 dotsPerInch = qFromLittleEndian<quint32>(bytes);
    if (dotsPerInch > static_cast<quint32>(BlankStock::kMaxDotsPerInch))
        return std::nullopt;
    const BlankStock blank{static_cast<qint32>(dotsPerInch), qFromLittleEndian<quint32>(bytes + 4)};
    return blank.isValid() ? std::optional<BlankStock>(blank) : std::nullopt;
}

FieldStyle parseFieldStyle(const QByteArray &data)
{
    if (data.size() < static_cast<qsizetype>(kFieldStyleBlockLength))
        return {};
    const auto dateFormat = static_cast<quint8>(data[0]);
    const auto slashedZero = static_cast<quint8>(data[1]);
    if (dateFormat > FieldStyle::kLastDateFormat || slashedZero > 1)
        return {};
    return FieldStyle{static_cast<FieldStyle::DateFormat>(dateFormat), slashedZero == 1};
}

bool isTag(const QByteArray &tag, const char (&known)[4])
{
    return tag == QByteArray::fromRawData(known, 4);
}

// Reads the tagged blocks after the QSL number. A tag this version does not
// know is skipped, and a card size cut short is left out quietly: the design
// is complete without them. Objects of a block cut short are read as far as
// they are whole, with a warning.
void readTaggedBlocks(DesignReader &reader, CardDesign &design, QString &warning)
{
    PictureBlockReader pictures;
    while (!reader.atEnd()) {
        QByteArray tag;
        quint32 length = 0;
        if (!reader.readBytes(4, tag) || !reader.readUInt32(length))
            return;
        if (!isTag(tag, kSizeTag) && !isTag(tag, kBlankTag) && !isTag(tag, kFieldStyleTag)) {
            QByteArray data;
            const bool complete = reader.readBytes(length, data);
            if (!complete)
                reader.readRest(data);
            if (!pictures.read(tag, data, complete, design, warning)
                && !readObjectBlock(tag, data, complete, design, warning) && !complete)
                return;
            continue;
        }
        QByteArray data;
        if (!reader.readBytes(length, data))
            return;
        if (isTag(tag, kSizeTag))
            design.cardSize = parseCardSize(data);
        else if (isTag(tag, kBlankTag))
            design.blankStock = parseBlankStock(data);
        else
            design.fieldStyle = parseFieldStyle(data);
    }
}

const QString kTruncated = QStringLiteral("the file ends before its data are complete");

DesignReadOutcome readDesign(QIODevice &device, CardDesign &design, PictureReading reading)
{
    DesignReadOutcome outcome;
    DesignReader reader(device);
    const auto fail = [&](const QString &why) {
        outcome.result = Result::failure(why);
        return outcome;
    };

    quint32 pictureLength = 0;
    QByteArray pictureData;
    if (!reader.readUInt32(pictureLength) || !reader.readBytes(pictureLength, pictureData))
        return fail(kTruncated);
    if (pictureLength > 0 && !readBackground(pictureData, design, reading, outcome.pictureSize)) {
        design.setBackground(QImage());
        outcome.pictureSize = QSize();
        outcome.warning = QStringLiteral("Its background picture could not be decoded; "
                                         "the design has no background.");
    }

    quint32 objectCount = 0;
    if (!reader.readUInt32(objectCount))
        return fail(kTruncated);
    if (objectCount > kMaxTextObjects)
        return fail(QStringLiteral("it claims %1 text objects, more than the %2 a design may hold")
                        .arg(objectCount)
                        .arg(kMaxTextObjects));
    for (quint32 i = 0; i < objectCount; ++i) {
        quint32 fieldCount = 0;
        if (!reader.readUInt32(fieldCount))
            return fail(kTruncated);
        TextObjectClass object;
        for (quint32 position = 1; position <= fieldCount; ++position) {
            QString value;
            if (!reader.readString(value))
                return fail(kTruncated);
            setField(object, position, value);
            if (position == std::numeric_limits<quint32>::max())
                break;
        }
        design.textObjects.append(object);
    }

    quint32 qslNumber = 0;
    if (!reader.readUInt32(qslNumber))
        return fail(kTruncated);
    outcome.qslText = qslNumber == 0 ? QStringLiteral("1") : numberText(qslNumber);
    QString blockWarning;
    readTaggedBlocks(reader, design, blockWarning);
    if (!blockWarning.isEmpty())
        outcome.warning = outcome.warning.isEmpty() ? blockWarning : outcome.warning + QLatin1Char(' ') + blockWarning;
    return outcome;
}

// The background as the file stores it: the JPEG bytes it came from, or the
// picture encoded anew. Empty when there is no background or encoding failed.
QByteArray backgroundBytes(const CardDesign &design)
{
    if (!design.hasBackground())
        return {};
    return design.backgroundJpegData.isEmpty() ? encodeBackground(design.backgroundImage) : design.backgroundJpegData;
}

QByteArray assembleDesignData(const CardDesign &design, const QByteArray &picture, const QString &qslText)
{
    QByteArray out;
    putUInt32(out, static_cast<quint32>(picture.size()));
    out.append(picture);

    putUInt32(out, static_cast<quint32>(design.textObjects.size()));
    for (const TextObjectClass &object : design.textObjects) {
        putUInt32(out, kFieldCount);
        putString(out, object.name);
        putString(out, object.text);
        putString(out, object.font);
        for (const qint64 number : {object.textRed, object.textGreen, object.textBlue, object.textBold,
                                    object.textItalic, object.textSize, object.textUnderline, object.xPos, object.yPos})
            putString(out, numberText(number));
    }

    // The low 32 bits of the number, as the format stores it.
    putUInt32(out, static_cast<quint32>(static_cast<quint64>(leadingNumber(qslText))));

    // A design without a size set keeps the bytes it always had.
    if (design.cardSize && design.cardSize->isValid()) {
        out.append(kSizeTag, 4);
        putUInt32(out, kSizeBlockLength);
        putUInt32(out, static_cast<quint32>(design.cardSize->widthMicrometres));
        putUInt32(out, static_cast<quint32>(design.cardSize->heightMicrometres));
        out.append(static_cast<char>(design.cardSize->unit));
    }
    if (design.blankStock && design.blankStock->isValid()) {
        out.append(kBlankTag, 4);
        putUInt32(out, kBlankBlockLength);
        putUInt32(out, static_cast<quint32>(design.blankStock->dotsPerInch));
        putUInt32(out, design.blankStock->fill);
    }
    if (!design.fieldStyle.isDefault()) {
        out.append(kFieldStyleTag, 4);
        putUInt32(out, kFieldStyleBlockLength);
        out.append(static_cast<char>(design.fieldStyle.dateFormat));
        out.append(static_cast<char>(design.fieldStyle.slashedZero ? 1 : 0));
    }
    appendObjectBlocks(out, design);
    return out;
}

} // namespace

QByteArray designData(const CardDesign &design, const QString &qslText)
{
    return assembleDesignData(design, backgroundBytes(design), qslText);
}

Result SaveDataFile(const QString &path, const CardDesign &design, const QString &qslText)
{
    const QString name = displayName(path);
    const QByteArray picture = backgroundBytes(design);
    if (design.hasBackground() && picture.isEmpty())
        return Result::failure(QStringLiteral("Could not save “%1”: the background picture "
                                              "could not be encoded as JPEG.")
                                   .arg(name));
    if (static_cast<quint64>(picture.size()) > std::numeric_limits<quint32>::max())
        return Result::failure(QStringLiteral("Could not save “%1”: the background picture "
                                              "is too large for a design file.")
                                   .arg(name));
    return SaveFile::save(path, assembleDesignData(design, picture, qslText));
}

DesignReadOutcome readDesignData(const QByteArray &data, CardDesign &design, PictureReading reading)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readDesign(buffer, design, reading);
}

DesignReadOutcome ReadDataFile(const QString &path, CardDesign &design, PictureReading reading)
{
    const QString name = displayName(path);

    // Only regular files: a folder, a pipe or a device could block the window
    // or stream without end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        DesignReadOutcome outcome;
        outcome.result = Result::failure(QStringLiteral("Could not open “%1”: it is not a file.").arg(name));
        return outcome;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DesignReadOutcome outcome;
        outcome.result = Result::failure(QStringLiteral("Could not open “%1”: %2.").arg(name, file.errorString()));
        return outcome;
    }
    DesignReadOutcome outcome = readDesign(file, design, reading);
    if (!outcome.result) {
        outcome.result =
            Result::failure(QStringLiteral("Could not read “%1” completely: %2.").arg(name, outcome.result.message()));
        return outcome;
    }
    if (!outcome.warning.isEmpty())
        outcome.warning = QStringLiteral("“%1”: %2").arg(name, outcome.warning);
    design.ourFile = path;
    return outcome;
}
