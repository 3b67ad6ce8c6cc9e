// Must not build: a file of the coil layer, which links no toolkit, includes a toolkit header.
// The test Layers.AnIncludeFromALayerAboveDoesNotBuild compiles it and expects the compiler to
// miss the header.
#include "toolkit/Form.h"
