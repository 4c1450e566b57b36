/* The browser build has no libstb: the image, image-writer and vorbis decoders are compiled here
   from Debian's headers, as libstb compiles them for the desktop. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_vorbis.h>
