# The layers of src/pitchnote, from the ground up; each may use only the ones before it. The
# build makes one library of each (CMakeLists.txt) and the "layers" test (cmake/Layers.cmake)
# fails on any include that reaches up.
#   ground    plain values and rules: the files at the top of src/pitchnote, the folders and the
#             few files listed below; no widgets, no scene. The service (src/service) uses
#             nothing else.
#   drawings  drawings and fields         items    the items on the board
#   history   the steps of the history, over what an item layer does (commands/ItemStack)
#   board     the board                   parts    the panels' drawn building blocks
#   panels    the panels and their layouts
#   screens   the home screen and its commands; the app (src/app) sits on top
set(PITCHNOTE_LAYERS ground drawings items history board parts panels screens)
set(PITCHNOTE_LAYER_FOLDERS_ground models motion formations)
set(PITCHNOTE_LAYER_FOLDERS_drawings events graphics balls fields animation)
set(PITCHNOTE_LAYER_FOLDERS_items figures frames)
set(PITCHNOTE_LAYER_FOLDERS_history commands)
set(PITCHNOTE_LAYER_FOLDERS_board boards)
set(PITCHNOTE_LAYER_FOLDERS_parts dsp)
set(PITCHNOTE_LAYER_FOLDERS_panels controls portraits)
set(PITCHNOTE_LAYER_FOLDERS_screens views)
set(PITCHNOTE_GROUND_FILES
    boards/BoardNames boards/BoardScale boards/ItemKinds controls/PictureSize fields/FieldDimensions
    fields/FieldGeometry
    frames/DragClamp frames/ElementSnapshot frames/PropertyTable frames/PropertyValue
    frames/XmlElement graphics/PngEncoder)
