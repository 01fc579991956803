#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

#include <vector>

namespace pitchnote::animation {

// Puts VP9 frames into a WebM file: one video track, a cluster from each key frame on, and cues
// to the key frames so that players can seek. Held in memory and given out whole, so nothing is
// written before the video is complete.
class WebmMuxer
{
public:
    // Timecodes are in milliseconds.
    static constexpr quint64 TIMECODE_SCALE_NS = 1000000;
    // A block's timecode is a 16-bit offset from its cluster's.
    static constexpr qint64 MAX_CLUSTER_SPAN_MS = 30000;

    explicit WebmMuxer(const QSize &size);

    void addFrame(QByteArrayView frame, qint64 timecodeMs, bool keyFrame);
    // The whole file, lasting durationMs.
    QByteArray finish(qint64 durationMs);

private:
    void closeCluster();

    QSize _size;
    QByteArray _clusters;
    QByteArray _cluster;
    qint64 _clusterTimecode = -1;
    struct Cue
    {
        qint64 timecodeMs;
        qint64 clusterOffset;
    };
    std::vector<Cue> _cues;
};

} // namespace pitchnote::animation
