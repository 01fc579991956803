/*
 * Builds a WebM file in memory as nested EBML elements, each an id, a size and a payload. As the
 * size comes before the payload, elements are made from the inside out. addFrame collects blocks
 * in an open cluster, and closeCluster wraps it and moves it to the finished ones. finish then
 * works out where each part will lie, writes those positions into the seek head and cues, and
 * joins everything into one segment. Frames must arrive in time order, because their timecodes are
 * stored relative to the cluster's start.
 */
#include "pitchnote/animation/WebmMuxer.h"

#include <QtEndian>

#include <bit>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace pitchnote::animation {

namespace {

// The element ids of the few parts of a WebM file written here.
enum Id : quint32 {
    EBML = 0x1A45DFA3,
    EBML_VERSION = 0x4286,
    EBML_READ_VERSION = 0x42F7,
    EBML_MAX_ID_LENGTH = 0x42F2,
    EBML_MAX_SIZE_LENGTH = 0x42F3,
    DOC_TYPE = 0x4282,
    DOC_TYPE_VERSION = 0x4287,
    DOC_TYPE_READ_VERSION = 0x4285,
    SEGMENT = 0x18538067,
    SEEK_HEAD = 0x114D9B74,
    SEEK = 0x4DBB,
    SEEK_ID = 0x53AB,
    SEEK_POSITION = 0x53AC,
    INFO = 0x1549A966,
    TIMECODE_SCALE = 0x2AD7B1,
    DURATION = 0x4489,
    MUXING_APP = 0x4D80,
    WRITING_APP = 0x5741,
    TRACKS = 0x1654AE6B,
    TRACK_ENTRY = 0xAE,
    TRACK_NUMBER = 0xD7,
    TRACK_UID = 0x73C5,
    TRACK_TYPE = 0x83,
    FLAG_LACING = 0x9C,
    CODEC_ID = 0x86,
    VIDEO = 0xE0,
    PIXEL_WIDTH = 0xB0,
    PIXEL_HEIGHT = 0xBA,
    CLUSTER = 0x1F43B675,
    TIMECODE = 0xE7,
    SIMPLE_BLOCK = 0xA3,
    CUES = 0x1C53BB6B,
    CUE_POINT = 0xBB,
    CUE_TIME = 0xB3,
    CUE_TRACK_POSITIONS = 0xB7,
    CUE_TRACK = 0xF7,
    CUE_CLUSTER_POSITION = 0xF1,
};

constexpr quint64 VIDEO_TRACK = 1;
constexpr quint64 VIDEO_TRACK_TYPE = 1;
constexpr quint8 KEY_FRAME_FLAG = 0x80;
// A seek position is written at full width so the seek head's size is known before the
// positions are.
constexpr int SEEK_POSITION_BYTES = 8;
constexpr char APP_NAME[] = "PitchNote";

// An id already carries its own length marker, so its significant bytes are written as they stand:
// 0xAE takes one byte, 0x4DBB has 15 significant bits and takes two.
void appendId(QByteArray &out, quint32 id)
{
    const int bytes = (32 - std::countl_zero(id) + 7) / 8;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((id >> (8 * i)) & 0xff));
}

// A size as the shortest EBML number that holds it (all ones would mean "unknown").
void appendSize(QByteArray &out, quint64 size)
{
    int bytes = 1;
    // Each byte adds 7 usable bits. A size of 126 fits in one byte, but 127 would fill it with
    // ones, so it moves on to two bytes, 0x40 0x7F.
    while (bytes < 8 && size >= (quint64(1) << (7 * bytes)) - 1)
        ++bytes;
    // The marker bit above the value tells a reader how many bytes the size takes.
    const quint64 marked = size | (quint64(1) << (7 * bytes));
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((marked >> (8 * i)) & 0xff));
}

// Writes the lowest bytes of the value, most significant first, as EBML wants its numbers.
void appendUnsigned(QByteArray &out, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
}

QByteArray element(quint32 id, const QByteArray &payload)
{
    QByteArray out;
    appendId(out, id);
    appendSize(out, quint64(payload.size()));
    out.append(payload);
    return out;
}

QByteArray unsignedElement(quint32 id, quint64 value, int bytes = 0)
{
    // Zero bytes asks for the shortest form, which is still one byte for the value 0; 300 takes
    // two. The limit of 8 also keeps the shift below the 64 bits of the value.
    if (bytes == 0) {
        bytes = 1;
        while (bytes < 8 && (value >> (8 * bytes)) != 0)
            ++bytes;
    }
    QByteArray payload;
    appendUnsigned(payload, value, bytes);
    return element(id, payload);
}

QByteArray floatElement(quint32 id, double value)
{
    QByteArray payload;
    appendUnsigned(payload, std::bit_cast<quint64>(value), sizeof value);
    return element(id, payload);
}

QByteArray textElement(quint32 id, const char *text)
{
    return element(id, QByteArray(text));
}

QByteArray join(std::initializer_list<QByteArray> parts)
{
    QByteArray out;
    for (const QByteArray &part : parts)
        out.append(part);
    return out;
}

// The size of the result depends on the ids alone, not on the positions, so finish can call this
// with zeros to measure it and again with the real values.
QByteArray seekHead(std::initializer_list<std::pair<quint32, qint64>> targets)
{
    QByteArray seeks;
    for (const auto &[id, position] : targets) {
        QByteArray idBytes;
        appendId(idBytes, id);
        seeks.append(element(
            SEEK,
            join({ element(SEEK_ID, idBytes),
                   unsignedElement(SEEK_POSITION, quint64(position), SEEK_POSITION_BYTES) })));
    }
    return element(SEEK_HEAD, seeks);
}

} // namespace

WebmMuxer::WebmMuxer(const QSize &size)
    : _size(size)
{
}

void WebmMuxer::addFrame(QByteArrayView frame, qint64 timecodeMs, bool keyFrame)
{
    // A key frame opens a cluster so that its cue can point at the cluster's start. The span limit
    // keeps the offset within qint16: a frame 30000 ms in still joins the cluster, while one at
    // 30001 starts another, without a cue unless it is a key frame.
    if (_clusterTimecode < 0 || keyFrame || timecodeMs - _clusterTimecode > MAX_CLUSTER_SPAN_MS) {
        closeCluster();
        _clusterTimecode = timecodeMs;
        _cluster = unsignedElement(TIMECODE, quint64(timecodeMs));
        // closeCluster has already run, so the size of _clusters is exactly where the new cluster
        // will begin.
        if (keyFrame)
            _cues.push_back({ timecodeMs, _clusters.size() });
    }
    // The block header is the track number in EBML size form (1 becomes 0x81), a signed 16-bit
    // time offset and a flags byte.
    QByteArray block;
    appendSize(block, VIDEO_TRACK);
    const auto relative = qint16(timecodeMs - _clusterTimecode);
    appendUnsigned(block, quint16(relative), sizeof relative);
    block.append(char(keyFrame ? KEY_FRAME_FLAG : 0));
    // The bytes are copied, so the caller's buffer need not outlive the call.
    block.append(frame.data(), frame.size());
    _cluster.append(element(SIMPLE_BLOCK, block));
}

QByteArray WebmMuxer::finish(qint64 durationMs)
{
    // The last cluster has to be in _clusters before its size is used for the positions below.
    closeCluster();
    const QByteArray header = element(
        EBML,
        join({ unsignedElement(EBML_VERSION, 1), unsignedElement(EBML_READ_VERSION, 1),
               unsignedElement(EBML_MAX_ID_LENGTH, 4), unsignedElement(EBML_MAX_SIZE_LENGTH, 8),
               textElement(DOC_TYPE, "webm"), unsignedElement(DOC_TYPE_VERSION, 4),
               unsignedElement(DOC_TYPE_READ_VERSION, 2) }));
    // One timecode unit is 1000000 ns, so the duration in milliseconds goes in unscaled.
    const QByteArray info
        = element(INFO,
                  join({ unsignedElement(TIMECODE_SCALE, TIMECODE_SCALE_NS),
                         floatElement(DURATION, double(durationMs)),
                         textElement(MUXING_APP, APP_NAME), textElement(WRITING_APP, APP_NAME) }));
    const QByteArray video
        = element(VIDEO,
                  join({ unsignedElement(PIXEL_WIDTH, quint64(_size.width())),
                         unsignedElement(PIXEL_HEIGHT, quint64(_size.height())) }));
    const QByteArray tracks = element(
        TRACKS,
        element(TRACK_ENTRY,
                join({ unsignedElement(TRACK_NUMBER, VIDEO_TRACK),
                       unsignedElement(TRACK_UID, VIDEO_TRACK),
                       unsignedElement(TRACK_TYPE, VIDEO_TRACK_TYPE),
                       unsignedElement(FLAG_LACING, 0), textElement(CODEC_ID, "V_VP9"), video })));

    // Positions count from the start of the segment's content, where the seek head is.
    const qint64 headSize = seekHead({ { INFO, 0 }, { TRACKS, 0 }, { CUES, 0 } }).size();
    // Each part starts where the one before ends, in the order they are appended below. The seek
    // head takes 68 bytes, three entries of 21 plus 5 for its own id and size, so the info starts
    // at 68.
    const qint64 infoAt = headSize;
    const qint64 tracksAt = infoAt + info.size();
    const qint64 clustersAt = tracksAt + tracks.size();
    const qint64 cuesAt = clustersAt + _clusters.size();
    QByteArray points;
    // Cue offsets were taken within _clusters, so the start of the clusters is added to make them
    // count from the segment's content.
    for (const Cue &cue : _cues) {
        const QByteArray position = join(
            { unsignedElement(CUE_TRACK, VIDEO_TRACK),
              unsignedElement(CUE_CLUSTER_POSITION, quint64(clustersAt + cue.clusterOffset)) });
        points.append(element(CUE_POINT,
                              join({ unsignedElement(CUE_TIME, quint64(cue.timecodeMs)),
                                     element(CUE_TRACK_POSITIONS, position) })));
    }
    const QByteArray cues = element(CUES, points);

    QByteArray content = seekHead({ { INFO, infoAt }, { TRACKS, tracksAt }, { CUES, cuesAt } });
    content.reserve(cuesAt + cues.size());
    content.append(info);
    content.append(tracks);
    // Moving the clusters out lets their memory go once they are appended, before element copies
    // the whole content again.
    content.append(std::exchange(_clusters, {}));
    content.append(cues);
    _cues.clear();
    return header + element(SEGMENT, content);
}

void WebmMuxer::closeCluster()
{
    // No cluster is open before the first frame. An open one is not empty, since it begins with
    // its timecode.
    if (_cluster.isEmpty())
        return;
    _clusters.append(element(CLUSTER, _cluster));
    _cluster.clear();
}

} // namespace pitchnote::animation
