#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <memory>
#include <utility>
#include <vector>

class KeptJpegPieces;

// JPEG files in pieces: a restart interval for every piece of the picture, so
// that each piece's coded bytes depend only on its own pixels (every restart
// resets the prediction, and the tables are fixed). Cards over one background
// then need only the pieces that their texts and objects touch encoded:
// every other piece's bytes are those of the background, encoded once.
//
// A piece is a band of rows, either the whole width or a part of it (the
// restart interval then divides the blocks of a row). Files are baseline JPEG
// (libjpeg-turbo) with the colour at full resolution (4:4:4), the accurate
// DCT and the standard Huffman tables; any reader reads them.
class JpegBands
{
public:
    // How a picture is cut into restart intervals.
    struct Layout
    {
        int bandRows = 16; // rows of pixels per band: a multiple of 8
        int pieceBlocks = 0; // 8 × 8 blocks per piece across; 0: the whole width

        // The layout the files of this width are written with: pieces about
        // kPieceWidth pixels wide when the width's blocks divide so, whole
        // rows of kBandRows otherwise.
        static Layout forWidth(int width);
        bool operator==(const Layout &) const = default;
    };
    static constexpr int kBandRows = 16; // bands of whole rows
    static constexpr int kPieceWidth = 256; // pixels, about

    // The picture as a file, or empty when it is null, larger than 65,500
    // pixels a side or there is not enough memory.
    static QByteArray encode(const QImage &picture, int quality);
    static QByteArray encode(const QImage &picture, int quality, Layout layout);

    // The background encoded once, for cards of its size, in the layout for
    // its width or in the one given (as far as it fits the width).
    JpegBands(const QImage &background, int quality);
    JpegBands(const QImage &background, int quality, Layout layout);
    ~JpegBands();

    bool isValid() const { return !m_starts.isEmpty(); }
    Layout layout() const { return m_layout; }
    int bandCount() const { return m_bandCount; }
    int piecesPerBand() const { return m_piecesPerBand; }

    // Byte for byte what encode() gives for the card, with the layout this
    // was made with; the pieces whose pixels are the background's are copied
    // instead of encoded, and so are pieces whose pixels came back from
    // earlier cards (KeptJpegPieces). touchedBands, when given, receives the
    // number of bands in which pieces differ from the background's (all of
    // them for a card of another size, encoded whole). Safe from any thread.
    QByteArray encodeCard(const QImage &card, int *touchedBands = nullptr) const;
    // The same, for a card that equals the background outside the given
    // ranges of rows [top, bottom): only the bands meeting them are compared.
    QByteArray encodeCard(const QImage &card, const QList<std::pair<int, int>> &changedRows,
                          int *touchedBands = nullptr) const;
    // The same, for a card that equals the background outside the given
    // rectangles of pixels: only the pieces meeting them are compared.
    QByteArray encodeCardWithin(const QImage &card, const QList<QRect> &changedAreas,
                                int *touchedBands = nullptr) const;

    // Benchmarks only: with DORNVALE_BENCH_EVERY_PIECE set in the
    // environment, cards are encoded whole (the same bytes), so that the
    // cost of a card whose every piece differs can be measured on any design.
    static bool encodesEveryPiece();

    // Writes into the JFIF header of jpeg the resolution that picture
    // records, in dots per inch (as Qt's JPEG writer writes it). Returns false
    // when jpeg does not start with a JFIF header.
    static bool setResolution(QByteArray &jpeg, const QImage &picture);

private:
    struct CodedPieces;

    QByteArray wholeCard(const QImage &card) const;
    // One flag per piece, in file order: do its pixels differ from the
    // background's (looking only at the pieces that changedAreas meet)?
    std::vector<char> differingPieces(const QImage &pixels, const QList<QRect> &changedAreas) const;
    // Encodes the differing pieces into coded. False when libjpeg fails or
    // its output is not as expected.
    bool encodeDiffering(const QImage &pixels, const std::vector<char> &differs, CodedPieces &coded) const;
    // The pixels of a piece, numbered in file order.
    QRect pieceArea(qsizetype piece) const;
    QByteArray assembled(const CodedPieces &coded) const;

    QImage m_background; // 32 bits per pixel
    int m_quality;
    Layout m_layout;
    bool m_layoutForWidth; // cards of another size get the layout for theirs
    int m_bandCount = 0;
    int m_piecesPerBand = 1;
    QByteArray m_file; // the background's
    QList<qsizetype> m_starts; // where each piece's coded data starts in m_file, then its size
    std::unique_ptr<KeptJpegPieces> m_kept; // pieces that came back card after card
};
