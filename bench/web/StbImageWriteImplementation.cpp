// The one definition of stb_image_write's functions in the benchmarks, which make their
// pictures with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
