/* The baseline of the whole-process benchmark: a plain C program that reads a
 * program folder's start values and cargo schedule, computes the same rows in
 * long double with the same rounding to double, and prints the table's rows
 * with snprintf. It knows the ordinary mode only (the worst case has no
 * terraforming) and the schedule's plain "ON turn COL|CAP [=] value" lines. */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

/* Loads a planet's start values and its cargo orders, then steps one planet struct through up to
   301 turns and writes the collected rows in one go. In a turn, grow must run before land, because
   cargo arrives on the planet as it stands after growth. The arithmetic runs in ext and is rounded
   to double whenever a result is stored, so regrouping an expression or dropping a cast can change
   the last digits. */
typedef long double ext;

struct planet {
  double size, res, pop, col, ind, cap, l;
};

struct order {
  int turn;
  int is_col;
  double value;
};

static double production(const struct planet* p) {
  return (double)((ext)p->pop * 0.25L + (ext)p->ind * 0.75L);
}

/* Production is taken before the population grows, so industry gains from last turn's state. With
   pop 100, ind 100 and res 0.001, l is 100, pop becomes 108, the divisor is 1005 and ind gains
   about 0.0995. */
static void grow(struct planet* p) {
  p->l = production(p);
  double d_pop = (double)(0.08L * (ext)p->pop);
  p->pop = (double)(((ext)p->pop + (ext)d_pop) + (ext)p->col * 8);
  if (p->pop > p->size) {
    /* One colonist unit stands for 8 population, so the overflow goes back divided by 8: pop 2508
       on size 2500 leaves pop 2500 and col 1. */
    double excess = (double)(((ext)p->pop - (ext)p->size) / 8);
    p->pop = p->size;
    p->col = excess;
  } else {
    p->col = 0;
  }
  ext divisor = 1 / (ext)p->res + 5;
  if (p->res == 0 || divisor == 0) return;
  double d_ind = (double)((ext)p->l / divisor);
  p->ind = (double)((ext)p->ind + (ext)d_ind);
  if (p->ind > p->pop) {
    double excess = (double)((ext)p->ind - (ext)p->pop);
    p->ind = p->pop;
    p->cap = (double)((ext)p->cap + (ext)excess);
  }
}

/* Colonists go first because the population they add raises the ceiling for industry. On a full
   planet they stay in col, and capital likewise stays in cap while ind is not below pop. */
static void land(struct planet* p, double d_col, double d_cap) {
  p->col = (double)((ext)p->col + (ext)d_col);
  if (p->pop < p->size) {
    p->pop = (double)((ext)p->col * 8 + (ext)p->pop);
    if (p->pop > p->size) {
      p->col = (double)(((ext)p->pop - (ext)p->size) / 8);
      p->pop = p->size;
    } else {
      p->col = 0;
    }
  }
  p->cap = (double)((ext)p->cap + (ext)d_cap);
  if (p->ind < p->pop) {
    p->ind = (double)((ext)p->ind + (ext)p->cap);
    if (p->ind > p->pop) {
      p->cap = (double)((ext)p->ind - (ext)p->pop);
      p->ind = p->pop;
    } else {
      p->cap = 0;
    }
  }
  /* The row shows production after landing, not the figure grow used. */
  p->l = production(p);
}

static FILE* open_in(const char* dir, const char* name) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  return fopen(path, "rb");
}

/* KEY=value lines of the settings file; the first of each key counts. */
static void read_start(const char* dir, struct planet* p) {
  const char* keys[] = {"SIZE", "RES", "POP", "COL", "IND", "CAP"};
  double* fields[] = {&p->size, &p->res, &p->pop, &p->col, &p->ind, &p->cap};
  int seen[6] = {0};
  char line[1024];
  FILE* in = open_in(dir, "Tovrask.ini");
  if (in == NULL) return;
  while (fgets(line, sizeof line, in) != NULL) {
    for (int k = 0; k < 6; ++k) {
      size_t n = strlen(keys[k]);
      /* The key must start the line and be followed directly by '='. Keys not found keep the
         caller's defaults. */
      if (!seen[k] && strncasecmp(line, keys[k], n) == 0 && line[n] == '=') {
        *fields[k] = strtod(line + n + 1, NULL);
        seen[k] = 1;
      }
    }
  }
  fclose(in);
}

static int read_schedule(const char* dir, struct order* orders, int capacity) {
  char line[1024];
  int count = 0;
  FILE* in = open_in(dir, "COL_CAP.txt");
  if (in == NULL) return 0;
  while (count < capacity && fgets(line, sizeof line, in) != NULL) {
    char* s = line;
    while (*s == ' ') ++s;
    if (strncasecmp(s, "ON ", 3) != 0) continue;
    char* end;
    long turn = strtol(s + 3, &end, 10);
    while (*end == ' ' || *end == '=') ++end;
    int is_col = strncasecmp(end, "COL", 3) == 0;
    if (!is_col && strncasecmp(end, "CAP", 3) != 0) continue;
    end += 3;
    while (*end == ' ' || *end == '=') ++end;
    orders[count].turn = (int)turn;
    orders[count].is_col = is_col;
    orders[count].value = (double)strtold(end, NULL);
    ++count;
  }
  fclose(in);
  return count;
}

static void print_row(char* out, size_t size, int turn, const struct planet* p) {
  snprintf(out, size, "%4d %7.2f %7.2f %7.2f %7.2f %7.2f\n", turn, p->pop, p->col, p->l, p->ind,
           p->cap);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("Usage: rows_baseline DIR\n", stderr);
    return 2;
  }
  static struct order orders[4096];
  struct planet p = {1000, 10, 0, 0, 0, 0, 0};
  read_start(argv[1], &p);
  int count = read_schedule(argv[1], orders, 4096);
  /* A row takes 45 characters while its numbers fit their widths: 4 + 5 x 8 + newline. */
  static char table[302 * 64];
  size_t used = 0;
  p.l = production(&p);
  print_row(table, sizeof table, 0, &p);
  used = strlen(table);
  for (int turn = 1; turn <= 301; ++turn) {
    grow(&p);
    double d_col = 0, d_cap = 0;
    /* Orders need no sorting, and several for one turn add up. Orders for turn 0 never match. */
    for (int k = 0; k < count; ++k) {
      if (orders[k].turn != turn) continue;
      double* sum = orders[k].is_col ? &d_col : &d_cap;
      *sum = (double)((ext)*sum + (ext)orders[k].value);
    }
    land(&p, d_col, d_cap);
    print_row(table + used, sizeof table - used, turn, &p);
    used += strlen(table + used);
    /* Exact comparison works because the caps assign size to pop and pop to ind. The test follows
       the printing, so the built-up turn still gets its row. */
    if (p.pop == p.size && p.ind == p.pop) break;
  }
  fwrite(table, 1, used, stdout);
  return 0;
}
