// The one definition of stb_image_write's functions in the tests, used to make test pictures.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
