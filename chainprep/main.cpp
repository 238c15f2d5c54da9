#include <iostream>

#include "chainprep/intro.h"
#include "chainprep/questionnaire.h"
#include "common/console.h"

// Arguments are ignored: everything is asked.
int main() {
  intro();
  const int status = RunQuestionnaire(std::cin);
  FlushConsole();
  return status;
}
