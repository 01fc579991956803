#pragma once

#include "pitchnote/controls/AnimationExport.h"
#include "pitchnote/views/RenderCommand.h"

#include <functional>

class QTextStream;

namespace pitchnote::views {

// "pitchnote animate": a play's steps and moves as a GIF or WebM file, without a window, at the
// picture sizes of render.
class AnimateCommand : public RenderCommand
{
public:
    static constexpr int DEFAULT_GIF_FPS = controls::AnimationExport::GIF_FRAMES_PER_SECOND;
    static constexpr int DEFAULT_WEBM_FPS = controls::AnimationExport::WEBM_FRAMES_PER_SECOND;

    AnimateCommand();

    bool parse(const QStringList &arguments);
    int framesPerSecond() const { return _framesPerSecond; }
    bool isWebm() const { return _webm; }

    int run(const QStringList &arguments, QTextStream &out, QTextStream &err,
            const Startup &startup = {});

    static QString usage();

private:
    int _framesPerSecond = 0;
    bool _webm = false;
};

} // namespace pitchnote::views
