#version 460
// Depth only: the rasteriser's own perspective depth is what the lighting pass compares against, so
// this stage writes nothing. A shader that wrote its depth would turn off early depth testing, which
// a software rasteriser pays for on every covered texel of all six faces.

void main() {
}
