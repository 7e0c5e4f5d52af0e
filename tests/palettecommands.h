#pragma once
// Every palette command that builds elements, by slot name, in tool bar order.
const char *const paletteCommands[] = {
    "onnewbuttonaction_triggered",   "onnewroundbuttonaction_triggered", "onnewknobaction_triggered",
    "onnewfaderaction_triggered",    "onnewtextaction_triggered",        "onnewtextgroupaction_triggered",
    "onnewvumeteraction_triggered",  "onnewroundmeteraction_triggered",  "onnewcolorroundraction_triggered",
    "onnewcolorrectraction_triggered", "onneweqaction_triggered",        "onneweqroundaction_triggered",
    "onnewsquareaction_triggered",   "onnewcircleaction_triggered",      "onnewimageaction_triggered",
    "onnewcoveraction_triggered",    "onnewvideoaction_triggered",       "onnewjogaction_triggered",
    "onnewsongposaction_triggered",  "onnewscratchaction_triggered",     "onnewbrowseraction_triggered",
    "onnewdropzoneaction_triggered", "onnewlogoaction_triggered",
};
