/*
 * Turns a play into a board document and back, leaning on BoardModel for the field and the items.
 * Reading starts from the root's board as step one, then lets the "play" element add times, speed,
 * looping and further steps; writing goes the same way in reverse. The step list is shared by all
 * of this, and a default-constructed play has it empty.
 */
#include "pitchnote/models/PlayModel.h"

#include "pitchnote/Decimal.h"
#include "pitchnote/DocumentText.h"

#include <algorithm>
#include <cmath>

namespace pitchnote::models {

namespace {

const char *const PLAY_ELEMENT = "play";
const char *const STEP_ELEMENT = "step";

// A step's time in seconds; what is no number, or none, gives the default.
double secondsOf(const pugi::xml_node &step, const char *name, double fallback)
{
    const pugi::xml_attribute attribute = step.attribute(name);
    if (!attribute || Decimal::isNonFinite(attribute.value()))
        return fallback;
    const double seconds = Decimal::read(attribute.value());
    // Out of range times are pulled in, not refused: -2 becomes 0, and anything above MAX_PHASE
    // becomes MAX_PHASE.
    return std::clamp(seconds, 0.0, motion::StepTiming::MAX_PHASE);
}

void writeTimes(pugi::xml_node step, const PlayModel::Step &times)
{
    step.append_attribute("hold").set_value(Decimal::Chars(times.hold).c_str());
    step.append_attribute("move").set_value(Decimal::Chars(times.move).c_str());
}

// The items of a step element, read as the root's items are.
std::vector<ItemValue> stepItems(const pugi::xml_node &step, const BoardModel::Field &field)
{
    // The objects are copied under a root of their own because BoardModel reads whole documents;
    // the step's element stays as it was.
    pugi::xml_document items;
    pugi::xml_node root = items.append_child("data");
    for (const pugi::xml_node &child : step.children("object"))
        root.append_copy(child);
    return BoardModel::fromDocument(items, field).items();
}

} // namespace

PlayModel::PlayModel(const BoardModel &board)
    : _field(board.field())
    , _steps { Step { .items = board.items() } }
{
}

PlayModel PlayModel::fromDocument(const pugi::xml_document &document,
                                  const BoardModel::Field &current)
{
    // This already makes step one, so the early returns below give a play of one step, and front()
    // in the loop has something to refer to.
    PlayModel play(BoardModel::fromDocument(document, current));
    if (!DocumentText::isBoardDocument(document))
        return play;
    play._shareFields = ShareFields::read(document.document_element());
    const pugi::xml_node steps = document.document_element().child(PLAY_ELEMENT);
    if (!steps)
        return play;
    play._loops = std::string_view(steps.attribute("loop").value()) == "true";
    play.setSpeed(steps.attribute("speed").as_double(1));
    bool first = true;
    for (const pugi::xml_node &step : steps.children(STEP_ELEMENT)) {
        if (!first && play.stepCount() == MAX_STEPS)
            break;
        // The reference holds only until the next emplace_back may move the steps, so it is taken
        // anew in each pass.
        Step &made = first ? play._steps.front() : play._steps.emplace_back();
        made.hold = secondsOf(step, "hold", motion::StepTiming::DEFAULT_HOLD);
        made.move = secondsOf(step, "move", motion::StepTiming::DEFAULT_MOVE);
        // The first step's items are the root's.
        if (!first)
            made.items = stepItems(step, play._field);
        first = false;
    }
    return play;
}

std::unique_ptr<pugi::xml_document> PlayModel::toDocument() const
{
    std::unique_ptr<pugi::xml_document> document = board(0).toDocument();
    _shareFields.write(document->document_element());
    // With fewer than two steps the times, speed and looping are not written, and reading gives
    // their defaults.
    if (stepCount() < 2)
        return document;
    pugi::xml_node steps = document->document_element().append_child(PLAY_ELEMENT);
    if (_loops)
        steps.append_attribute("loop").set_value("true");
    if (_speed != 1)
        steps.append_attribute("speed").set_value(Decimal::Chars(_speed).c_str());
    for (int index = 0; index < stepCount(); ++index) {
        const Step &each = _steps[size_t(index)];
        pugi::xml_node step = steps.append_child(STEP_ELEMENT);
        writeTimes(step, each);
        // The first step's items already stand under the root; its element carries just the times.
        if (index == 0)
            continue;
        const std::unique_ptr<pugi::xml_document> items = BoardModel::itemsDocument(each.items);
        for (const pugi::xml_node &item : items->document_element().children())
            step.append_copy(item);
    }
    return document;
}

BoardModel PlayModel::board(int step) const
{
    BoardModel made(_field);
    // Without steps the upper bound of the clamp would be -1, below its lower one, which
    // std::clamp does not allow. With three steps, 7 gives index 2 and -1 gives index 0.
    if (!_steps.empty())
        made.items() = _steps[size_t(std::clamp(step, 0, stepCount() - 1))].items;
    return made;
}

motion::StepTiming PlayModel::timing() const
{
    motion::StepTiming timing(stepCount());
    for (int index = 0; index < stepCount(); ++index) {
        timing.setHold(index, _steps[size_t(index)].hold);
        timing.setMove(index, _steps[size_t(index)].move);
    }
    timing.setSpeed(_speed);
    timing.setLoops(_loops);
    return timing;
}

void PlayModel::setSpeed(double speed)
{
    // A speed that equals none of those offered leaves the present one, so a document with such a
    // speed keeps the initial 1.
    for (const double offered : motion::StepTiming::SPEEDS) {
        if (speed == offered)
            _speed = speed;
    }
}

} // namespace pitchnote::models
