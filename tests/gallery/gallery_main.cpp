// Writes the README's pictures: tovek_gallery <folder>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "gallery/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <folder for the pictures>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  try {
    std::filesystem::create_directories(folder);
    for (const tovek::gallery::Picture& picture : tovek::gallery::Pictures()) {
      const std::string svg = tovek::gallery::Draw(picture);
      const std::filesystem::path path = folder / picture.file;
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << svg;
      out.close();
      if (!out) {
        std::cerr << path.string() << ": cannot be written\n";
        return 1;
      }
      std::cout << path.string() << " (" << svg.size() << " bytes)\n";
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
