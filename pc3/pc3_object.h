// One object of a PC3 file held in memory, and the array that owns them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An object read from a source file. It owns a private copy of its whole
// record, head included, so nothing needs the source file after loading.
class PC3Object {
public:
    PC3Object() = default;
    PC3Object(const PC3Object&) = delete;
    PC3Object& operator=(const PC3Object&) = delete;

    // Takes ownership of `count` bytes: the record as stored in the file.
    void SetData(std::unique_ptr<std::uint8_t[]> bytes, std::int32_t count);

    std::int32_t number = 0;  // as stored in the record, signed
    std::string name;         // the stored bytes, one char per byte
    std::unique_ptr<std::uint8_t[]> data;
    std::int32_t length = 0;  // bytes in `data`, equal to the record length
};

// The objects of one kind in file order. Append-only, so an index into it
// stays valid for as long as the array lives.
class PC3ObjectArray {
public:
    void Add(std::unique_ptr<PC3Object> object) { objects.push_back(std::move(object)); }
    std::size_t GetCount() const { return objects.size(); }
    const PC3Object& operator[](std::size_t index) const { return *objects[index]; }
    void Clear() { objects.clear(); }

private:
    std::vector<std::unique_ptr<PC3Object>> objects;
};

// An entry of a destination order that holds no object: an empty numbered
// slot. Its number is used up, but nothing is written for it.
constexpr std::int32_t BlankSlot = -1;
