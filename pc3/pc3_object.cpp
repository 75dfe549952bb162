#include "pc3_object.h"

void PC3Object::SetData(std::unique_ptr<std::uint8_t[]> bytes, std::int32_t count) {
    data = std::move(bytes);
    length = count;
}
