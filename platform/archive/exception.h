// The framework's exceptions: one CException base, thrown by value and caught by reference.
#pragma once

#include <exception>
#include <string>

class CException : public std::exception {
 public:
  CException() = default;
  CException(const CException&) = default;
  CException& operator=(const CException&) = default;
  ~CException() override = default;

  // A short description for logs and diagnostics; the Parts show their own messages to the user.
  virtual std::string GetErrorMessage() const;
  const char* what() const noexcept override;

 private:
  mutable std::string m_what;
};

// Memory could not be had (an object the archive must create, a buffer that cannot grow).
class CMemoryException : public CException {
 public:
  std::string GetErrorMessage() const override;
};

[[noreturn]] void AfxThrowMemoryException();
