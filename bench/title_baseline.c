/* The least a program can do to put a title page on a terminal: write the
   given bytes in one write and wait for a key. The yardstick for the time
   the real program takes from exec to its title screen. */
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char page[1 << 16];
  ssize_t length = 0;
  if (argc > 1) {
    const int fd = open(argv[1], O_RDONLY);
    if (fd < 0) return 2;
    length = read(fd, page, sizeof page);
    close(fd);
  }
  if (length > 0 && write(STDOUT_FILENO, page, (size_t)length) != length) return 3;
  char key;
  return read(STDIN_FILENO, &key, 1) == 1 ? 0 : 1;
}
