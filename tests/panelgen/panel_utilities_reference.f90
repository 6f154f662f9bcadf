! panel_utilities_reference.f90: the records of panel_utilities_test's aspect-ratio warning
! and neighbour-link plot file, written with the same edit descriptors by gfortran; its
! output is panel_utilities_reference.txt.
program panel_utilities_reference
  implicit none
  real :: rcl(3,3), ls
  integer :: links(2,3), k
  rcl(:,1) = (/ 0.05, -1.5, 123456.7 /)
  rcl(:,2) = (/ 2.25, 0.0, -0.003 /)
  rcl(:,3) = (/ -99999.0, 7.0, 1.0e-7 /)
  links = reshape((/ 1, 2, 1, 3, 2, 3 /), (/ 2, 3 /))
  ls = 2.0
  ! The aspect-ratio warning for two elongated panels.
  write(*,'(A,I5,A)') ' WRN309 - ', 2, ' panels have large aspect ratios'
  ! The links of panels 1 to 3 (1-2, 1-3, 2-3), lengths times 2.
  write(*,'(I5)') 6
  do k = 1, 3
    write(*,'(3G13.5,F5.1)') rcl(:,links(1,k))*ls, 0.0
    write(*,'(3G13.5,F5.1)') rcl(:,links(2,k))*ls, 1.0
  end do
  ! Panel 3 alone: its neighbours lie below it.
  write(*,'(I5)') 0
end program panel_utilities_reference
